/*
 * Builds the two pages shape by shape and gives each shape its spoken text and reading place. The
 * Keyboard and Fretboard constructors go through the layout tables in stacking order and hand each
 * shape to Page::add(), which stores it and files its slot under both its index and its reading
 * place. PageShape itself holds no words: name() and state() get them from spoken, according to
 * the role.
 */
#include "window/form/pages.hpp"

#include "engine/display_rules.hpp"
#include "window/form/form.hpp"
#include "window/form/spoken.hpp"

namespace kavlo::form {

std::u16string PageShape::name() const {
    return role == Role::key ? spoken::keyName(index) : spoken::dotName(index);
}

std::u16string PageShape::state() const {
    return role == Role::key ? spoken::keyState(fill) : spoken::dotState(index, drawn, fill);
}

int PageShape::readingPlace() const {
    if (role == Role::key) {
        return index;
    }
    const layout::DotPlace place = layout::placeOfDot(index);
    // The table runs from the high E down, so the distance is counted back from its last row: dot
    // 29, on the G string at fret 4, gives 3 * 5 + 4 = 19. The index must be in layout::strings,
    // or there is no string to subtract.
    const auto fromLowE = static_cast<int>(&layout::strings.back() - place.string);
    return fromLowE * layout::fretsPerString + place.fret;
}

Page::Page(std::u16string_view caption, std::u16string_view description,
           std::span<const layout::Segment> lines)
    : caption_(caption), description_(description), lines_(lines) {}

void Page::add(const PageShape& shape) {
    if (slotOf_.size() <= static_cast<std::size_t>(shape.index)) {
        slotOf_.resize(static_cast<std::size_t>(shape.index) + 1);
    }
    // The slot is the size before push_back, so both tables must be written first. Keys arrive out
    // of index order: key 1 takes slot 0 and key 0 slot 10.
    slotOf_[static_cast<std::size_t>(shape.index)] = shapes_.size();
    const auto place = static_cast<std::size_t>(shape.readingPlace());
    if (slotAtReadingPlace_.size() <= place) {
        slotAtReadingPlace_.resize(place + 1);
    }
    slotAtReadingPlace_[place] = shapes_.size();
    shapes_.push_back(shape);
    // Kept in step with shapes_, slot for slot, and seeded with the shape's own look, so publish()
    // reports only later changes.
    lastPublished_.push_back({shape.fill, shape.drawn});
}

Keyboard::Keyboard() : Page(pianoCaption, pianoDescription, {}) {
    for (const int i : layout::keyStacking) {
        const layout::KeyPlace& key = layout::keys[static_cast<std::size_t>(i)];
        add({PageShape::Role::key, i, PageShape::Figure::rectangle,
             layout::Box{key.left, key.top, layout::keyWidth, layout::keyHeight},
             colours::keyAtRest, true});
    }
}

Fretboard::Fretboard() : Page(guitarCaption, guitarDescription, layout::fretboardLines) {
    // The dots lie above the lines, in position order.
    for (int p = 0; p < dotCount; ++p) {
        const layout::DotPlace place = layout::placeOfDot(p);
        const auto fret = static_cast<std::size_t>(place.fret);
        add({PageShape::Role::dot, p,
             place.fret == 0 ? PageShape::Figure::square : PageShape::Figure::circle,
             layout::Box{layout::fretLeft[fret], place.string->top, layout::dotSize,
                         layout::dotSize},
             p == mirroredDot ? colours::designDot29 : colours::designDot, true});
    }
}

}  // namespace kavlo::form
