#include "retail/forms/OkcBilgiFisi.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"

namespace OkcBilgiFisi {

QString Bolum(TStokFisTipi aFisTipi)
{
    return aFisTipi == sftReceteliSatis ? QStringLiteral("TReceteOkcBilgiFisi") : QStringLiteral("TPerakendeOkcBilgiFisi");
}

void OkcBilgiFisiYazdir(const TOkcBilgiFisiDto &aBaslik, const std::vector<TOkcBilgiFisiStokHareketDto> &aSatirlar)
{
    const auto alan = [](const char *aAd, QMetaType::Type aTip) { return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0}; };
    TRaporVeriSeti hareketler{QStringLiteral("Hareketler"),
                              {alan("UrunAdi", QMetaType::QString), alan("Adet", QMetaType::Double),
                               alan("Fiyat", QMetaType::Double), alan("Tutar", QMetaType::Double),
                               alan("KdvOran", QMetaType::Double)},
                              {}};
    for (const TOkcBilgiFisiStokHareketDto &s : aSatirlar)
        hareketler.Satirlar << QVariantList{s.UrunAdi, s.Adet, s.Fiyat, s.Tutar, s.KdvOran};
    const TOkcBilgiFisiDto &b = aBaslik;
    TRaporVeriSeti ust{QStringLiteral("Üst Bilgi"),
                       {alan("Id", QMetaType::Int), alan("HesapUnvani", QMetaType::QString),
                        alan("Tarih", QMetaType::QDateTime), alan("FisTipi", QMetaType::Int),
                        alan("FisNo", QMetaType::QString), alan("StokFisId", QMetaType::Int),
                        alan("OdenecekTutar", QMetaType::Double), alan("IskontoToplam", QMetaType::Double),
                        alan("FiyatFarkiToplam", QMetaType::Double), alan("IlacKatPayiToplam", QMetaType::Double),
                        alan("RecKatilimElden", QMetaType::Double), alan("RecKatilimMaastan", QMetaType::Double),
                        alan("MuayeneKatilimElden", QMetaType::Double), alan("MuayeneKatilimMaastan", QMetaType::Double),
                        alan("QRCode", QMetaType::QString)},
                       {{b.Id, b.HesapUnvani, b.Tarih, int(b.FisTipi), b.FisNo, b.StokFisId, b.OdenecekTutar,
                         b.IskontoToplam, b.FiyatFarkiToplam, b.IlacKatPayiToplam, b.RecKatilimElden,
                         b.RecKatilimMaastan, b.MuayeneKatilimElden, b.MuayeneKatilimMaastan,
                         b.QRCode.isEmpty() ? QString::number(b.StokFisId) : b.QRCode}}};
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    TRaporVeriSeti eczane{QStringLiteral("Eczane Parametreleri"),
                          {alan("EczaneAdi", QMetaType::QString), alan("EczaciAdi", QMetaType::QString),
                           alan("EczaciSoyadi", QMetaType::QString), alan("Telefon1", QMetaType::QString),
                           alan("Telefon2", QMetaType::QString)},
                          {}};
    if (ep)
        eczane.Satirlar << QVariantList{ep->EczaneAdi, ep->EczaciAdi, ep->EczaciSoyadi, ep->Telefon1, ep->Telefon2};
    const TProgramParametreleri *pp = TAppManager::GetInstance().ProgramParametreleri();
    TRaporVeriSeti program{QStringLiteral("Program Parametreleri"),
                           {alan("UseOKCPerakende", QMetaType::Bool), alan("OkcMaxFisTutari", QMetaType::Double)},
                           {}};
    if (pp)
        program.Satirlar << QVariantList{pp->UseOKCPerakende, pp->OkcMaxFisTutari};
    QList<TRaporVeriSeti> veriSetleri{hareketler, ust, eczane, program};
    OnizlemeAc(Bolum(b.FisTipi), QStringLiteral("Varsayılan"), veriSetleri,
               {{QStringLiteral("UsePrinter"), true},
                {QStringLiteral("PrinterName"), Tools::ReadPrinterName(QStringLiteral("OkcBilgiFisiPrinterName"))},
                {QStringLiteral("WhatsappButtonVisible"), false}});
}

void OnizlemeAc(const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aVeriSetleri,
                const TFormParameters &aEk)
{
    TFormParameters p{{QStringLiteral("RaporBolumAdi"), aBolum},
                      {QStringLiteral("RaporTasarimAdi"), aTasarim},
                      {QStringLiteral("AskForTasarimAdi"), true},
                      {QStringLiteral("DatasetsPointer"), quintptr(&aVeriSetleri)}};
    p << aEk;
    std::unique_ptr<QWidget> onizleme = TWindowRegistry::Instance().Create(QStringLiteral("TFRaporOnizleme"), nullptr, p);
    if (auto *form = qobject_cast<TFRepoForm *>(onizleme.get())) {
        onizleme.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}

} // namespace OkcBilgiFisi
