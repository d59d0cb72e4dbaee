/*
 * Makes the widget a top-level window: it has no parent, and Qt::Window is added to whatever flags
 * come in.
 */
#include "common/CustomToolForm.h"

TCustomToolForm::TCustomToolForm(Qt::WindowFlags flags) : QWidget(nullptr, flags | Qt::Window) {}
