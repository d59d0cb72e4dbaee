/*
 * Links the e-document windows to the chosen integrator, to the viewer's watermarks and to the
 * report preview. Settings come from AyarKaynagi when it is set, else from the application's
 * cached parameters. EntegratordeCalistir reads them once, then makes the client and does the
 * caller's work inside one job. The watermarks are drawn on first use and kept, and the printing
 * turns the service's rows into two data sets for the preview.
 */
#include "edoc/forms/EBelgePencereAraclari.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "edoc/ResmiFaturaService.h"
#include "stock/forms/PencereAraclari.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace EBelgePencereAraclari {

TEntegratorAyarlari EntegratorAyarlari()
{
    // The source is asked first, so while it is set no loaded parameters are needed.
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
    // Taken from the same source as EntegratorAyarlari, so the two agree on the integrator.
    if (AyarKaynagi)
        return AyarKaynagi().Tip;
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    // Missing parameters count as no integrator here, where EntegratorAyarlari raises.
    return p ? p->EFaturaKullanimTipi : efktKullanilmayacak;
}

bool EntegratordeCalistir(const QString &aBaslik, const std::function<void(IEBelgeEntegratoru &)> &aIs)
{
    // Read before the job starts: missing parameters raise without a progress window, and the job
    // works from this one copy.
    const TEntegratorAyarlari ayar = EntegratorAyarlari();
    if (ayar.Tip == efktKullanilmayacak)
        return false;
    Tools::Interaction().RunJob(aBaslik, QStringLiteral("Lütfen Bekleyiniz.."), 0, false, [&](IProgress &) {
        // The client lives only as long as the job's function, so aIs must not keep the reference
        // it gets. aIs runs only when a client was made.
        const std::unique_ptr<IEBelgeEntegratoru> e = EntegratorOlustur(ayar);
        if (e)
            aIs(*e);
    });
    return true;
}

namespace {

// Draws the text slanted across the middle of a transparent image and returns it as a PNG in
// base64. With aPalet the colours are reduced to a palette of at most 256.
QByteArray Ciz(const QSize &aBoyut, const QString &aYazi, const QColor &aRenk, bool aPalet)
{
    QImage resim(aBoyut, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    resim.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image it draws on is replaced and saved
        // below.
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        // With the origin in the middle of the image the text turns about its own centre; the
        // negative angle makes it climb from left to right.
        p.translate(aBoyut.width() / 2.0, aBoyut.height() / 2.0);
        p.rotate(-50);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(aBoyut.width() / 4);
        p.setFont(f);
        p.setPen(aRenk);
        // The rectangle is centred on the origin. For 800 × 1100 it starts at (-1100, -200) and is
        // 2200 wide and 400 high, longer than the image's diagonal of about 1360 and twice the
        // font's 200 pixels.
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
    // Drawn once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Fonts need the application object, so the first call must come after it is
    // made.
    static const QByteArray r = Ciz(QSize(800, 1100), QStringLiteral("TEST"), QColor(160, 160, 160, 110), true);
    return r;
}

const QByteArray &IptalFiligrani()
{
    static const QByteArray r = Ciz(QSize(819, 1199), QStringLiteral("İPTAL"), QColor(200, 0, 0, 90), false);
    return r;
}

void SahisFaturasiniBas(QWidget *aOwner, TResmiFaturaService &aService)
{
    std::vector<TResmiFaturaBasimDto> satirlar;
    std::vector<TResmiFaturaAltBilgiDto> alt;
    // One call fills both lists, the invoice rows and the lines of the totals. Empty lists still
    // open the preview, with empty data sets.
    aService.ResmiFaturaBasimi(satirlar, alt);
    TRaporVeriSeti rf{QStringLiteral("Resmi Fatura"),
                      {{QStringLiteral("No"), QMetaType::Int, 0},
                       {QStringLiteral("Unvani"), QMetaType::QString, 0},
                       {QStringLiteral("Adres1"), QMetaType::QString, 0},
                       {QStringLiteral("Adres2"), QMetaType::QString, 0},
                       {QStringLiteral("Ilce"), QMetaType::QString, 0},
                       {QStringLiteral("Sehir"), QMetaType::QString, 0},
                       {QStringLiteral("Tarihi"), QMetaType::QDateTime, 0},
                       {QStringLiteral("FaturaNo"), QMetaType::QString, 0},
                       {QStringLiteral("VergiDairesi"), QMetaType::QString, 0},
                       {QStringLiteral("VergiNo"), QMetaType::QString, 0},
                       {QStringLiteral("Tutar"), QMetaType::Double, 0},
                       {QStringLiteral("NetTutarYaziyla"), QMetaType::QString, 0},
                       {QStringLiteral("HarAciklama"), QMetaType::QString, 0},
                       {QStringLiteral("HarMiktar"), QMetaType::Double, 0},
                       {QStringLiteral("HarKdvOrani"), QMetaType::Double, 0},
                       {QStringLiteral("HarFiyat"), QMetaType::Double, 0},
                       {QStringLiteral("HarKDVsizTutar"), QMetaType::Double, 0},
                       {QStringLiteral("HarTutar"), QMetaType::Double, 0},
                       {QStringLiteral("HarNotlar"), QMetaType::QString, 0}},
                      {}};
    // Values belong to columns by position only: the twelfth value, NetTutarYaziyla, falls under
    // the twelfth column. A column added or moved above has to be added or moved here too.
    for (const TResmiFaturaBasimDto &s : satirlar)
        rf.Satirlar << QVariantList{s.No,       s.Unvani,   s.Adres1,      s.Adres2,        s.Ilce,        s.Sehir,
                                    s.Tarihi,   s.FaturaNo,    s.VergiDairesi,  s.VergiNo,     s.Tutar,
                                    s.NetTutarYaziyla, s.HarAciklama, s.HarMiktar, s.HarKdvOrani, s.HarFiyat,
                                    s.HarKDVsizTutar, s.HarTutar, s.HarNotlar};
    TRaporVeriSeti ab{QStringLiteral("Fatura Tutar"),
                      {{QStringLiteral("Aciklama"), QMetaType::QString, 0}, {QStringLiteral("Tutar"), QMetaType::Double, 0}},
                      {}};
    for (const TResmiFaturaAltBilgiDto &s : alt)
        ab.Satirlar << QVariantList{s.Aciklama, s.Tutar};
    const QList<TRaporVeriSeti> veri{rf, ab};
    PencereAraclari::RaporOnizle(aOwner, veri,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFResmiFatura")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("SahisFaturasi")}});
}

} // namespace EBelgePencereAraclari
