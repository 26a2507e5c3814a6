#pragma once

// Keeps the page of a page view as wide as the view, its height in proportion: the page
// never needs a sideways scroll bar, and one taller than the view scrolls down. The fit
// is made again whenever the view's size or the scene's page changes.

class QGraphicsView;

// Fits now and from then on; call again after giving the view another scene.
void fitPageToWidth(QGraphicsView *view);
