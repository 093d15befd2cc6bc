// Puts a page that the scan flagged as abnormal to the operator.
#ifndef NYTWAINUI_ABNORMAL_ABNORMAL_IMAGE_H
#define NYTWAINUI_ABNORMAL_ABNORMAL_IMAGE_H

#include "abnormal/sane_image.h"

class QWidget;

// 1 keep the page, 0 discard it. The widget is not used.
int abnormal_image(SANE_Image* image, QWidget* parent);

#endif
