#include "common/widgets/CustomToolForm.h"

TCustomToolForm::TCustomToolForm(Qt::WindowFlags flags) : QWidget(nullptr, flags | Qt::Window) {}
