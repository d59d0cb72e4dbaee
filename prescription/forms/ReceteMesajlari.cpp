#include "prescription/forms/ReceteMesajlari.h"

#include "common/ApplicationConsts.h"
#include "common/MedulaPipe.h"
#include "prescription/forms/FRecete.h"
#include "ui/FRepoHareket.h"

#include <QApplication>
#include <QPointer>

namespace {

// The prescription windows open now, in the order the application lists them.
QList<QPointer<TFRecete>> AcikReceteler()
{
    QList<QPointer<TFRecete>> r;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<TFRecete *>(w); f && f->isVisible())
            r << f;
    return r;
}

} // namespace

THookRegistrations ReceteMesajlari::Register(std::function<QWidget *()> aSahip)
{
    THookRegistrations r;
    r << TMedulaServer::SetHandler(ApplicationConsts::midLoadRecete, [aSahip](const TMessagePacket &aPaket) {
        if (aPaket.Param1 < 1)
            return;
        const QList<QPointer<TFRecete>> acik = AcikReceteler();
        if (!acik.isEmpty() && acik.first()) {
            TFRecete *f = acik.first();
            f->ReceteyiAc(aPaket.Param1);
            f->window()->raise();
            f->activateWindow();
            return;
        }
        TFRepoHareket::Execute(QStringLiteral("TFRecete"), aSahip ? aSahip() : nullptr, aPaket.Param1, false, false, {},
                               fskNormal);
    });
    r << TMedulaServer::SetHandler(ApplicationConsts::midCloseRecete, [](const TMessagePacket &) {
        // Each window's own New (its unsaved-changes question first).
        for (const QPointer<TFRecete> &f : AcikReceteler())
            if (f)
                f->ReceteyiAc(0);
    });
    return r;
}
