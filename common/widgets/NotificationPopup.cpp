#include "common/widgets/NotificationPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 2;
constexpr int kOffsetX = 16;
constexpr int kOffsetY = 2;

QFont popupFont(int points)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(points);
    f.setBold(true);
    return f;
}

QLabel *whiteLabel(const QString &text, int points, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(popupFont(points));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // outside texts are never markup
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    // Clicks on the texts count as clicks on the pop-up.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TNotificationPopup::TNotificationPopup(const QString &aTitle, const QString &aText, const QColor &aColor,
                                       int aTimeOut, int aHeight)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FColor(aColor),
      FTimeOut(aTimeOut)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, aColor);
    setPalette(p);
    setFixedSize(PopupWidth, qMax(aHeight, 20));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    FTitle = whiteLabel(aTitle, 10, this);
    FText = whiteLabel(aText, 8, this);
    layout->addWidget(FTitle);
    layout->addWidget(FText, 1);
}

QString TNotificationPopup::Title() const { return FTitle->text(); }
QString TNotificationPopup::Text() const { return FText->text(); }

bool TNotificationPopup::Popup()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The lowest free place above the pop-ups already shown.
    int bottom = area.bottom() - kOffsetY;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *other = qobject_cast<TNotificationPopup *>(w);
        if (other && other != this && other->isVisible())
            bottom = qMin(bottom, other->geometry().top() - kOffsetY);
    }
    const int top = bottom - height() + 1;
    if (top < area.top()) {
        deleteLater();
        return false;
    }
    move(area.right() - kOffsetX - width() + 1, top);
    show();
    if (FTimeOut > 0)
        QTimer::singleShot(FTimeOut * 1000, this, &QWidget::close);
    return true;
}

void TNotificationPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void TNotificationPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
