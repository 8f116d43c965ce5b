#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/colour.hpp"
#include "engine/controls.hpp"
#include "window/form/layout.hpp"

// The two pages of the tab control as every front end shows them: the keys and dots with their
// places, forms and display state, the lines under them, and what changed since a page last
// showed itself. A front end paints a page from this and tells its screen readers; it keeps no
// copy of the state.
namespace kavlo::form {

// A key of the keyboard or a dot of the fretboard: a filled shape with a one-pixel outline.
// Its fill and whether it is drawn are the display state; a shape that is not drawn shows
// nothing.
struct PageShape {
    enum class Role { key, dot };
    // The figure a shape is drawn as; keys are rectangles, open strings squares, frets circles.
    enum class Figure { rectangle, square, circle };

    Role role = Role::key;
    int index = 0;  // in its control array, shpKey or Shape1
    Figure figure = Figure::rectangle;
    layout::Box box{};  // in twips, relative to the tab control
    Colour fill{};
    bool drawn = true;

    // What screen readers hear: "C sharp, octave 2" and "chord tone", say.
    std::u16string name() const;
    std::u16string state() const;

    // Where screen readers meet it among its page's shapes, from 0: keys in pitch order, dots
    // string by string from the low E to the high E, each open then fret by fret.
    int readingPlace() const;
};

class Page {
  public:
    Page(std::u16string_view caption, std::u16string_view description,
         std::span<const layout::Segment> lines);

    std::u16string_view caption() const { return caption_; }
    std::u16string_view description() const { return description_; }

    // The lines lie under every shape.
    std::span<const layout::Segment> lines() const { return lines_; }

    // In stacking order, bottom first.
    std::span<const PageShape> shapes() const { return shapes_; }

    // By index in the page's control array, as screen readers count them.
    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    PageShape& shape(int index) { return shapes_.at(slotOf_.at(index)); }
    const PageShape& shape(int index) const { return shapes_.at(slotOf_.at(index)); }

    // The shape that screen readers meet at a reading place.
    const PageShape& shapeAtReadingPlace(int place) const {
        return shapes_.at(slotAtReadingPlace_.at(place));
    }

    // The topmost drawn shape for which contains(shape) holds, or null.
    template <typename Contains>
    const PageShape* topmost(Contains contains) const {
        for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
            if (shape->drawn && contains(*shape)) {
                return &*shape;
            }
        }
        return nullptr;
    }

    // Calls changed(shape, drawnChanged) for each shape whose fill or visibility differs from
    // what the page last showed, and takes its look as shown: a shape switched off and on
    // again within one refresh is neither repainted nor announced.
    template <typename Changed>
    void publish(Changed changed) {
        for (std::size_t slot = 0; slot < shapes_.size(); ++slot) {
            const PageShape& now = shapes_[slot];
            Look& shown = lastPublished_[slot];
            if (now.fill == shown.fill && now.drawn == shown.drawn) {
                continue;
            }
            const bool drawnChanged = now.drawn != shown.drawn;
            shown = {now.fill, now.drawn};
            changed(now, drawnChanged);
        }
    }

  protected:
    // Shapes added later lie above those added before.
    void add(const PageShape& shape);

  private:
    struct Look {
        Colour fill;
        bool drawn;
    };

    std::u16string_view caption_;
    std::u16string_view description_;
    std::span<const layout::Segment> lines_;
    std::vector<PageShape> shapes_;
    std::vector<Look> lastPublished_;  // how each shape looked when the page last published it
    std::vector<std::size_t> slotOf_;
    std::vector<std::size_t> slotAtReadingPlace_;
};

// The page "Piano": 24 white keys, the sharps under the naturals.
class Keyboard final : public Page {
  public:
    Keyboard();
};

// The page "Guitar": the strings and frets under 30 dots in their design look.
class Fretboard final : public Page {
  public:
    Fretboard();
};

// A form whose keys and dots are those of its two pages: the properties of the shapes that
// the chord engine reads and writes are theirs. The rest is the front end's.
class PageControls : public Controls {
  public:
    Keyboard piano;
    Fretboard guitar;

    void setKeyFill(int key, Colour fill) final { piano.shape(key).fill = fill; }
    bool dotVisible(int dot) const final { return guitar.shape(dot).drawn; }
    void setDotVisible(int dot, bool visible) final { guitar.shape(dot).drawn = visible; }
    Colour dotFill(int dot) const final { return guitar.shape(dot).fill; }
    void setDotFill(int dot, Colour fill) final { guitar.shape(dot).fill = fill; }
};

}  // namespace kavlo::form
