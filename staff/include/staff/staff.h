#pragma once
// Playback and the scrolling staff.
//
//   Player ........ plays the composition in time on the piano, frame by frame
//   SampleBank .... the piano it plays on; loadPianoSamples() reads the 72 samples
//   StaffView ..... draws the grand staff and the figures as they sound
//   Notation.h .... where each figure goes on the staff and which picture shows it
//
// Start-up:   staffView.loadStaffImages(); player.setSampleBank(loadPianoSamples());
// Each frame: if (!player.isStopped()) player.updatePlayback();   (update step)
//             staffView.drawStaff(controlPanelInk, scorePanelInk); (draw step, alpha blending on)

#include "staff/Notation.h"
#include "staff/Player.h"
#include "staff/SampleBank.h"
#include "staff/StaffView.h"
