#include "main/forms/FSplash.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <memory>

namespace {
std::unique_ptr<TFSplash> g_splash;
}

TFSplash::TFSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FSplash"));
    setFixedSize(480, 150);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFSplash *TFSplash::Instance() { return g_splash.get(); }

void TFSplash::ShowSplash()
{
    if (!g_splash)
        g_splash.reset(new TFSplash);
    g_splash->show();
    g_splash->repaint();
}

void TFSplash::CloseSplash()
{
    if (!g_splash)
        return;
    g_splash->hide();
    g_splash.reset();
}

void TFSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(52, 152, 219));
    p.setPen(QColor(41, 128, 185));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(21);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Kalmora Yükleniyor..."));
}
