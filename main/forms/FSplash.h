#pragma once

#include <QWidget>

// "Kalmora Yükleniyor...": the borderless window shown while the program starts.
class TFSplash : public QWidget {
    Q_OBJECT
public:
    // Creates the one instance when there is none, shows it and paints it at once.
    static void ShowSplash();
    // Hides and frees the instance when there is one.
    static void CloseSplash();
    static TFSplash *Instance();

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    TFSplash();
};
