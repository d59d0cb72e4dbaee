#include "report/stock/forms/FStokRapor_BitimSuresiDolacakListesi.h"

#include "platform/orm/Connection.h"
#include "report/data/ListeServisleri.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QComboBox>

#include <algorithm>

using namespace ApplicationConsts;

TFStokRapor_BitimSuresiDolacakListesi::TFStokRapor_BitimSuresiDolacakListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Bitim Süresi Dolacak İlaçlar Listesi"));
    lcbBaslangicUrunAdi = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicUrunAdi"));
    lcbBitisUrunAdi = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisUrunAdi"));
    edtBasTar = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("edtBasTar"));
    edtBitTar = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("edtBitTar"));
    TarihAraligiBagla(edtBasTar, edtBitTar);
    edtBasTar->SetDate(QDate::currentDate());
    edtBitTar->SetDate(QDate::currentDate());
    lcbBaslangicHastaAdi = Satir(QStringLiteral("Baş. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBaslangicHastaAdi"));
    lcbBitisHastaAdi = Satir(QStringLiteral("Bit. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBitisHastaAdi"));
    cbxFirma = FirmaListesi();
    lcbDurum = DurumListesi();
    lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"), SabitListe(EnumCaptions<TStokRaporBitimSuresiSiralamaTipi>(), {}),
                            QStringLiteral("lcbSiralamaTipi"));
    lcbHareketTipi = Satir(QStringLiteral("Hareket Tipi"), SabitListe(EnumCaptions<TStokRaporBitimSuresiHareketTipi>(), {}),
                           QStringLiteral("lcbHareketTipi"));
    lcbHastaDurumu = Satir(QStringLiteral("Hasta Durumu"),
                           SabitListe(EnumCaptions<TStokRaporBitimSuresiHastaDurumTipi>(), {}), QStringLiteral("lcbHastaDurumu"));
    lcbHastaDurumu->setCurrentIndex(2);
    FDataSourceColumnsList = {{"Telefon", "Telefon"}, {"IlacBitimTarihi", "Bitiş Tarihi"}, {"UrunAdi", "Ürün Adı"},
                              {"TcKimlik", "Tc Kimlik"}, {"Gsm", "Gsm"}, {"EReceteNo", "E-Recete No"}, {"Adet", "Adet"},
                              {"AdiSoyadi", "Hasta Adı - Soyadı"}, {"FisTipi", "Tipi"}, {"ReceteTarihi", "Reçete Tarihi"},
                              {"GetIlacBitimTarihindeGelen", "Reçetesi Gelen"}};
    FDataSourceColumnsWidths = {{"UrunAdi", 80}, {"AdiSoyadi", 80}};
    HiddenFieldsList = {"Id", "StokId", "HastaId", "OldData", "Barkod", "SgkIslemNo", "ReceteId"};
}

void TFStokRapor_BitimSuresiDolacakListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    // Opened by the reminder of drugs on report: that period at once.
    if (OnAyarliAcilis()) {
        edtBasTar->SetDate(InitialBasTar.date());
        edtBitTar->SetDate(InitialBitTar.date());
        OnAyarliRaporAl();
    }
}

void TFStokRapor_BitimSuresiDolacakListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const int durum = lcbHastaDurumu->currentIndex();
    const TRaporSorgu q = TGetBitimSuresiDolacakListesiService::GetBitimSuresiDolacakListesiSorgusu(
        edtBasTar->Date(), edtBitTar->Date(), Anahtar(lcbBaslangicUrunAdi), Anahtar(lcbBitisUrunAdi),
        Anahtar(lcbBaslangicHastaAdi), Anahtar(lcbBitisHastaAdi),
        lcbDurum->currentIndex() == 1 ? QStringLiteral("T") : lcbDurum->currentIndex() == 2 ? QStringLiteral("F") : QStringLiteral("H"),
        JoinIdsWithOuterCommas(GetSelectedItemValues(cbxFirma)), QString::number(lcbSiralamaTipi->currentIndex()),
        QString::number(lcbHareketTipi->currentIndex()), durum == 0 ? -1 : durum == 1 ? 1 : 0, QString(), QString(),
        QString());
    TRaporVeriSeti v = SorguCalistir(q.Sql, q.Params);
    // In memory by the chosen property.
    static const char *const alanlar[] = {"UrunAdi", "IlacBitimTarihi", "AdiSoyadi"};
    int k = -1;
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == QLatin1String(alanlar[std::clamp(lcbSiralamaTipi->currentIndex(), 0, 2)]))
            k = i;
    if (k >= 0)
        std::stable_sort(v.Satirlar.begin(), v.Satirlar.end(), [k](const QVariantList &a, const QVariantList &b) {
            return QVariant::compare(a.value(k), b.value(k)) == QPartialOrdering::Less;
        });
    Goster(std::move(v));
}
