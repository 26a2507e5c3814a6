#pragma once

// Keeps the whole page of a page view in sight, as large as the view allows with its
// proportions kept, so the view needs no scroll bar. The fit is made again when the view
// is laid out or resized and when its scene shows a page of another size; a box dragged
// over the page's edge leaves it alone.

class QGraphicsView;

// Fits now and from then on; call again after giving the view another scene.
void fitWholePage(QGraphicsView *view);
