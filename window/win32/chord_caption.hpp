#pragma once

#include <windows.h>

#include "engine/controls.hpp"

namespace kavlo::win32 {

// lblChord: the chord name above the instruments, a static label that the form draws. It
// shows the caption as laid out, the root and then the suffix on its right, whatever their
// scripts, and is heard in words: "C sharp minor seven".
class ChordCaption {
  public:
    // Made at its place; window() is null when Windows did not make it.
    ChordCaption(HWND form, RECT place);
    ChordCaption(const ChordCaption&) = delete;
    ChordCaption& operator=(const ChordCaption&) = delete;

    HWND window() const { return label_; }

    // The caption's font, which the caller keeps.
    void setFont(HFONT font);

    // Shows a caption that begins with the root text.
    void setCaption(const Text& caption, const Text& root);

    // Draws the label, as the form is asked to when it repaints.
    void draw(HDC dc, const RECT& area) const;

  private:
    static LRESULT CALLBACK procedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR reference);

    HWND label_ = nullptr;
    HFONT font_ = nullptr;
    Text root_;  // the root text that the caption begins with
};

}  // namespace kavlo::win32
