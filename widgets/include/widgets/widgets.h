#pragma once
// Our GUI widget kit on the toolkit: panels that own and place their widgets,
// draw them in one of 45 colour themes and report their clicks and drags.
//
//   Panels        Panel (plain), ScrollPanel (dragged content, clipped)
//   Widgets       Widget (base), WidgetKind, WidgetEvent
//     text        Label, TextArea
//     layout      Spacer
//     buttons     Button, LabelButton, ImageButton (report true on press, false on release)
//     toggles     Toggle, LabelToggle, ImageToggle, Radio (report once, on release)
//     values      Slider, RangeSlider, FrameRateSlider (report on press, drags, release)
//     graphs      MovingGraph
//   Behaviour     buttonBehaviour, toggleBehaviour, radioClick, sliderBehaviour, rangeSliderBehaviour
//   Themes        Theme, builtinTheme, builtinThemeCount, defaultTheme

#include "widgets/Theme.h"
#include "widgets/Widget.h"
#include "widgets/Behaviour.h"
#include "widgets/Panel.h"
#include "widgets/ScrollPanel.h"
#include "widgets/Label.h"
#include "widgets/Spacer.h"
#include "widgets/Button.h"
#include "widgets/Toggle.h"
#include "widgets/Radio.h"
#include "widgets/Slider.h"
#include "widgets/RangeSlider.h"
#include "widgets/FrameRateSlider.h"
#include "widgets/ImageButton.h"
#include "widgets/ImageToggle.h"
#include "widgets/LabelButton.h"
#include "widgets/LabelToggle.h"
#include "widgets/TextArea.h"
#include "widgets/MovingGraph.h"
