#pragma once

// True once a large block (a page image, a copy of one) could not be allocated. The
// renderer does not always say so: it may hand back an image that does not hold the page.
bool largeBlockRefused();
