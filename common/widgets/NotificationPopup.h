#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

// A small pop-up in the bottom right corner of the desktop: a title and a
// centred text in white on a flat colour. It closes itself after its time-out
// and reports a click. Several pop-ups stack upwards; one that no longer
// fits into the work area is not shown.
class TNotificationPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int PopupWidth = 300;

    // aTimeOut in seconds; 0 or less keeps the pop-up until it is closed.
    TNotificationPopup(const QString &aTitle, const QString &aText, const QColor &aColor, int aTimeOut,
                       int aHeight);

    // Places the pop-up above those already on screen and shows it; false
    // (and the pop-up deletes itself) when the work area has no room left.
    bool Popup();

    QString Title() const;
    QString Text() const;
    QColor Color() const { return FColor; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Esc closes it before its time-out, like any small window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *FTitle = nullptr;
    QLabel *FText = nullptr;
    QColor FColor;
    int FTimeOut;
};
