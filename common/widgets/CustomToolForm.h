#pragma once

#include <QWidget>

// A top-level window with its own taskbar entry, not owned by the main window
// (it has no parent; whoever creates it frees it).
class TCustomToolForm : public QWidget {
    Q_OBJECT
public:
    explicit TCustomToolForm(Qt::WindowFlags flags = {});
};
