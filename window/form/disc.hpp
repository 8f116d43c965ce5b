#pragma once

namespace kavlo::form {

// The pixels of a round dot, the same in every front end: row by row, the pixels whose centres
// lie within the circle inscribed in a size x size square. Calls row(y, first, end) for each
// row that has any, with first..end-1 the pixels in it.
template <typename Row>
constexpr void forEachDiscRow(int size, Row row) {
    // In units of half a pixel, so that all of it stays in integers.
    const long diameter = size;
    for (int y = 0; y < size; ++y) {
        const long dy = 2L * y + 1 - diameter;
        int first = -1;
        int end = -1;
        for (int x = 0; x < size; ++x) {
            const long dx = 2L * x + 1 - diameter;
            if (dx * dx + dy * dy <= diameter * diameter) {
                first = first < 0 ? x : first;
                end = x + 1;
            }
        }
        if (first >= 0) {
            row(y, first, end);
        }
    }
}

}  // namespace kavlo::form
