#pragma once

#include <climits>
#include <cmath>

// The size in pixels of a page of `width` x `height` points (as shown, after its
// rotation) at `dpi`, rounded up as pdftoppm does: the product is taken before the
// division, so 792 pt at 150 dpi is 1650 pixels, not 1651. `fits` is false when the
// image would be empty or beyond what one image can hold (its padded rows and its
// byte count are ints), and then width and height are 0: nothing out of range is ever
// converted to int.
struct PageSize {
    int width = 0;
    int height = 0;
    bool fits = false;
};

inline PageSize pageSizeInPixels(double width, double height, double dpi)
{
    const double w = std::ceil(width * dpi / 72.0);
    const double h = std::ceil(height * dpi / 72.0);
    const double limit = double(INT_MAX);
    const double row = std::ceil(w * 3 / 4) * 4;
    PageSize size;
    if (!(w >= 1 && h >= 1 && row <= limit && row * h <= limit))
        return size;
    size.width = int(w);
    size.height = int(h);
    size.fits = true;
    return size;
}
