// Key codes: SDL's key symbols and modifiers to the toolkit's codes (printable
// keys as the characters they type on a US layout) and back.

#include "Platform.h"

#include <cstring>

namespace tk::detail {

namespace {

// Unshifted and shifted characters of the US layout's punctuation and digit keys.
constexpr const char* plainKeys = "`1234567890-=[]\\;',./";
// Pairs position by position with plainKeys: the character at index i here is what the key at
// index i of plainKeys types with shift held. For example, '1' sits at index 1 of plainKeys, so
// shift gives '!'.
constexpr const char* shiftedKeys = "~!@#$%^&*()_+{}|:\"<>?";

struct SpecialKey {
    SDL_Keycode sym;
    int key;
};

// Both translations search this table from the top, and the first match wins. Going back from a
// toolkit code, keys::enter becomes SDLK_RETURN and keys::shift becomes SDLK_LSHIFT.
constexpr SpecialKey specialKeys[] = {
    {SDLK_BACKSPACE, keys::backspace}, {SDLK_TAB, keys::tab},         {SDLK_RETURN, keys::enter},
    {SDLK_KP_ENTER, keys::enter},      {SDLK_ESCAPE, keys::escape},   {SDLK_DELETE, keys::del},
    {SDLK_LEFT, keys::left},           {SDLK_UP, keys::up},           {SDLK_RIGHT, keys::right},
    {SDLK_DOWN, keys::down},           {SDLK_PAGEUP, keys::pageUp},   {SDLK_PAGEDOWN, keys::pageDown},
    {SDLK_HOME, keys::home},           {SDLK_END, keys::end},         {SDLK_INSERT, keys::insert},
    {SDLK_LSHIFT, keys::shift},        {SDLK_RSHIFT, keys::shift},    {SDLK_LCTRL, keys::control},
    {SDLK_RCTRL, keys::control},       {SDLK_LALT, keys::alt},        {SDLK_RALT, keys::alt},
    {SDLK_LGUI, keys::super},          {SDLK_RGUI, keys::super},
};

}  // namespace

int translateKey(SDL_Keycode sym, Uint16 mod) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool caps = (mod & KMOD_CAPS) != 0;
    // Shift and caps lock cancel each other on letters. 'a' with both held stays 'a'; with either
    // one alone it becomes 'A'.
    if (sym >= 'a' && sym <= 'z') return (shift != caps) ? static_cast<int>(sym - 'a' + 'A') : static_cast<int>(sym);
    if (sym == ' ') return ' ';
    // Caps lock leaves the other printable keys alone. Shift changes only keys listed in
    // plainKeys, and any other symbol is returned unchanged.
    if (sym > ' ' && sym < 127) {
        if (shift) {
            if (const char* at = std::strchr(plainKeys, static_cast<int>(sym))) return shiftedKeys[at - plainKeys];
        }
        return static_cast<int>(sym);
    }
    // SDL's F1 to F12 codes are consecutive, so F5 gives keys::f1 + 4.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return keys::f1 + static_cast<int>(sym - SDLK_F1);
    for (const auto& special : specialKeys) {
        if (special.sym == sym) return special.key;
    }
    // Zero means the key has no toolkit code; the event pump drops such key events.
    return 0;
}

// Always writes *mod before anything else, so mod must point somewhere.
SDL_Keycode untranslateKey(int key, Uint16* mod) {
    *mod = KMOD_NONE;
    if (key >= 'A' && key <= 'Z') {
        *mod = KMOD_LSHIFT;
        return key - 'A' + 'a';
    }
    if (key > ' ' && key < 127) {
        // A shifted symbol maps back to its plain key with left shift held. For example, '?' gives
        // '/' with KMOD_LSHIFT.
        if (const char* at = std::strchr(shiftedKeys, key)) {
            *mod = KMOD_LSHIFT;
            return plainKeys[at - shiftedKeys];
        }
        return key;
    }
    if (key == ' ') return ' ';
    if (key >= keys::f1 && key < keys::f1 + 12) return SDLK_F1 + (key - keys::f1);
    for (const auto& special : specialKeys) {
        if (special.key == key) return special.sym;
    }
    return 0;
}

}  // namespace tk::detail
