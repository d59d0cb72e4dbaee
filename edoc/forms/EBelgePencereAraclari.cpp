#include "edoc/forms/EBelgePencereAraclari.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace EBelgePencereAraclari {

TEntegratorAyarlari EntegratorAyarlari()
{
    if (AyarKaynagi)
        return AyarKaynagi();
    TAppManager &app = TAppManager::GetInstance();
    const TProgramParametreleri *p = app.ProgramParametreleri();
    const TEczaneParametreleri *e = app.EczaneParametreleri();
    if (!p || !e)
        throw Exception(QStringLiteral("Program parametreleri yüklenmeden e-Fatura entegratörüne bağlanılamaz."));
    return TEntegratorAyarlari::Oku(*p, *e);
}

TEFaturaKullanimTipi EntegratorTipi()
{
    if (AyarKaynagi)
        return AyarKaynagi().Tip;
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    return p ? p->EFaturaKullanimTipi : efktKullanilmayacak;
}

bool EntegratordeCalistir(const QString &aBaslik, const std::function<void(IEBelgeEntegratoru &)> &aIs)
{
    const TEntegratorAyarlari ayar = EntegratorAyarlari();
    if (ayar.Tip == efktKullanilmayacak)
        return false;
    Tools::Interaction().RunJob(aBaslik, QStringLiteral("Lütfen Bekleyiniz.."), 0, false, [&](IProgress &) {
        const std::unique_ptr<IEBelgeEntegratoru> e = EntegratorOlustur(ayar);
        if (e)
            aIs(*e);
    });
    return true;
}

namespace {

QByteArray Ciz(const QSize &aBoyut, const QString &aYazi, const QColor &aRenk, bool aPalet)
{
    QImage resim(aBoyut, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    {
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(aBoyut.width() / 2.0, aBoyut.height() / 2.0);
        p.rotate(-50);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(aBoyut.width() / 4);
        p.setFont(f);
        p.setPen(aRenk);
        p.drawText(QRectF(-aBoyut.height(), -aBoyut.width() / 4.0, 2.0 * aBoyut.height(), aBoyut.width() / 2.0),
                   Qt::AlignCenter, aYazi);
    }
    if (aPalet)
        resim = resim.convertToFormat(QImage::Format_Indexed8);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "PNG");
    return png.toBase64();
}

} // namespace

const QByteArray &TestFiligrani()
{
    static const QByteArray r = Ciz(QSize(800, 1100), QStringLiteral("TEST"), QColor(160, 160, 160, 110), true);
    return r;
}

const QByteArray &IptalFiligrani()
{
    static const QByteArray r = Ciz(QSize(819, 1199), QStringLiteral("İPTAL"), QColor(200, 0, 0, 90), false);
    return r;
}

} // namespace EBelgePencereAraclari
