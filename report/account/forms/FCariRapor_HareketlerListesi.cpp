#include "report/account/forms/FCariRapor_HareketlerListesi.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "report/data/CariRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>

using namespace ApplicationConsts;

TFCariRapor_HareketlerListesi::TFCariRapor_HareketlerListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Cari Hareketler Listesi"));
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdBirAyOnce);
    sbeBaslangicCari = KartAraligi(QStringLiteral("sbeBaslangicCari"));
    SatirEkle(QStringLiteral("Baş. Cari"), sbeBaslangicCari);
    sbeBitisCari = KartAraligi(QStringLiteral("sbeBitisCari"));
    SatirEkle(QStringLiteral("Bit. Cari"), sbeBitisCari);
    lcbIslemVade = Liste(QStringLiteral("İşlem / Vade Tarihi"), EnumCaptions<TCariRaporHareketListesiSiralamaTipi>(),
                         QStringLiteral("lcbIslemVade"));
    cbxHesapTipi = Liste(QStringLiteral("Hesap Adı"), EnumCaptions<TCariSecimGrubu>(), QStringLiteral("cbxHesapTipi"));
    chkVadesiOlmayanlarGorunsun =
        Secim(QStringLiteral("Vadesi Olmayanlar Görünsün"), QStringLiteral("chkVadesiOlmayanlarGorunsun"));
    chkVadesiOlmayanlarGorunsun->setEnabled(false);
    chkVadeDetay = Secim(QStringLiteral("Listede Vade Detayı"), QStringLiteral("chkVadeDetay"));
    lcbAcikKapali = Liste(QStringLiteral("Açık / Kapalı"), EnumCaptions<TCariRaporHareketListesiAcikKapali>(),
                          QStringLiteral("lcbAcikKapali"));
    lcbIslemTipi = Liste(QStringLiteral("İşlem Tipi"), EnumCaptions<TCKBHareketTipi>(), QStringLiteral("lcbIslemTipi"));
    lcbDurum = DurumListesi();
    lcbListeTipi =
        Liste(QStringLiteral("Liste Tipi"), EnumCaptions<TRaporlarGenelListeTipi>(), QStringLiteral("lcbListeTipi"));
    lcbIslemSekli =
        Liste(QStringLiteral("İşlem Şekli"), EnumCaptions<TCKBTipi>().mid(0, 13), QStringLiteral("lcbIslemSekli"));
    lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"), EnumCaptions<TCariRaporHareketListesiSiralamaTipi>(),
                            QStringLiteral("lcbSiralamaTipi"));
    cbxBankaPos = Liste(QStringLiteral("Banka Pos"), {QStringLiteral("Hepsi")}, QStringLiteral("cbxBankaPos"));
    FBankaPosNolari << 0;
    for (int n = 1; n <= 5; ++n)
        if (const QString ad = BankaAdi(n); !ad.trimmed().isEmpty()) {
            cbxBankaPos->addItem(ad);
            FBankaPosNolari << n;
        }

    connect(lcbIslemVade, &QComboBox::currentIndexChanged, this, [this](int i) {
        chkVadesiOlmayanlarGorunsun->setEnabled(i == 1);
        chkVadesiOlmayanlarGorunsun->setChecked(i == 1);
    });
    connect(lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiDegisti(); });

    FDataSourceColumnsList = {{QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")},
                              {QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("HesapTipi"), QStringLiteral("Hesap Tipi")},
                              {QStringLiteral("IslemIzahi"), QStringLiteral("İşlem İzahi")},
                              {QStringLiteral("Yeri"), QStringLiteral("Yeri")},
                              {QStringLiteral("Sekli"), QStringLiteral("Şekli")},
                              {QStringLiteral("AK"), QStringLiteral("AK")},
                              {QStringLiteral("VadeTarihi"), QStringLiteral("Vade Tarihi")},
                              {QStringLiteral("Borc"), QStringLiteral("Borç")},
                              {QStringLiteral("Alacak"), QStringLiteral("Alacak")},
                              {QStringLiteral("Bakiye"), QStringLiteral("Bakiye")},
                              {QStringLiteral("Tipi"), QStringLiteral("Tipi")},
                              {QStringLiteral("CalcBankaAdi"), QStringLiteral("Banka Adı")},
                              {QStringLiteral("BankaPosNo"), QStringLiteral("BankaPosNo")}};
    for (auto it = FDataSourceColumnsList.cbegin(); it != FDataSourceColumnsList.cend(); ++it)
        FDataSourceColumnsWidths.insert(it.key(), 20);
    for (const char *g : {"IslemTarihi", "IslemIzahi", "Yeri", "VadeTarihi"})
        FDataSourceColumnsWidths.insert(QLatin1String(g), 40);
    FDataSourceColumnsWidths.insert(QStringLiteral("HesapUnvani"), 80);
    for (const char *b : {"HesapUnvani", "Borc", "Alacak", "Bakiye", "Tipi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    CariMenusu();
}

TFCariRapor_HareketlerListesi::~TFCariRapor_HareketlerListesi() = default;

void TFCariRapor_HareketlerListesi::showEvent(QShowEvent *aEvent)
{
    TFRaporEkrani::showEvent(aEvent);
    ListeTipiDegisti();
    if (!OnAyarliAcilis() || FHatirlatmaBitti)
        return;
    FHatirlatmaBitti = true;
    // The payment reminder: the open movements of the period, at once.
    dtBaslangicTarihi->SetDate(InitialBasTar.date());
    dtBitisTarihi->SetDate(InitialBitTar.date());
    lcbAcikKapali->setCurrentIndex(crhitakAcik);
    PageControl->hide();
    QTimer::singleShot(0, this, [this] {
        Calistir([this] {
            btnShowReportClick();
            if (dsMain->rowCount() == 0) {
                const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
                Tools::MessageDialog(QStringLiteral("Bilgi"),
                                     QString::number(k ? k->OTHatirlat() : 0)
                                         + QStringLiteral(" gün önceye ve sonraya ait ödeme ve tahsilatınız yok!"));
            }
        });
    });
}

void TFCariRapor_HareketlerListesi::ListeTipiDegisti()
{
    const bool detay = lcbListeTipi->currentIndex() != rgltNormal;
    TasarimSec(detay ? QStringLiteral("Detay Liste") : QStringLiteral("Tek Kalem Liste"));
    for (QWidget *w : {static_cast<QWidget *>(lcbSiralamaTipi), static_cast<QWidget *>(chkVadeDetay),
                       static_cast<QWidget *>(cbxBankaPos)}) {
        w->setEnabled(detay);
        if (QLabel *l = StokRaporKontrolleri::Etiketi(w))
            l->setEnabled(detay);
    }
    if (!detay)
        chkVadeDetay->setChecked(false);
}

void TFCariRapor_HareketlerListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const bool normal = lcbListeTipi->currentIndex() == rgltNormal;
    const int pos = FBankaPosNolari.value(cbxBankaPos->currentIndex(), 0);
    const TRaporSorgu s = TCariRaporService::GetCariHareketListesiSorgusu(
        dtBaslangicTarihi->Date(), dtBitisTarihi->Date(), KartId(sbeBaslangicCari), KartId(sbeBitisCari),
        qMax(0, cbxHesapTipi->currentIndex()), qMax(0, lcbDurum->currentIndex()), qMax(0, lcbIslemVade->currentIndex()),
        qMax(0, lcbSiralamaTipi->currentIndex()), qMax(0, lcbAcikKapali->currentIndex()),
        qMax(0, lcbIslemSekli->currentIndex()), qMax(0, lcbIslemTipi->currentIndex()), normal ? 1 : 0,
        chkVadesiOlmayanlarGorunsun->isChecked(), normal ? 0 : pos);
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    HiddenFieldsList = {QStringLiteral("StokFisId"), QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId"),
                        QStringLiteral("HiddenField"), QStringLiteral("BankaPosNo")};
    VisibleFieldsList.clear();
    const QStringList detayAlanlari{QStringLiteral("IslemTarihi"), QStringLiteral("IslemIzahi"), QStringLiteral("Yeri"),
                                    QStringLiteral("Sekli"),       QStringLiteral("AK"),         QStringLiteral("VadeTarihi"),
                                    QStringLiteral("Tipi"),        QStringLiteral("CalcBankaAdi")};
    if (normal)
        HiddenFieldsList << detayAlanlari;
    else
        VisibleFieldsList = detayAlanlari;
    if (const int k = AlanSirasi(rows, QStringLiteral("BankaPosNo")); k >= 0)
        AlanEkle(rows, QStringLiteral("CalcBankaAdi"), [k](const QVariantList &r) { return BankaAdi(r.value(k).toInt()); });
    // The due dates of the listed invoices, when asked for.
    FFaturaVadeDtoList.clear();
    if (chkVadeDetay->isChecked())
        FFaturaVadeDtoList = ListelenenFaturaVadeleri(rows);
    Goster(std::move(rows));
}

void TFCariRapor_HareketlerListesi::btnPrintClick()
{
    if (!DataSourceList())
        btnShowReportClick();
    const bool detayVar = chkVadeDetay->isChecked() && !FFaturaVadeDtoList.isEmpty();
    EkliYazdir({VadeDetaylari(FFaturaVadeDtoList)},
               {QStringLiteral("SetNilToDetailData"), !detayVar, QStringLiteral("RaporBaslangicTarih"),
                QDateTime(dtBaslangicTarihi->Date(), QTime()), QStringLiteral("RaporBitisTarih"),
                QDateTime(dtBitisTarihi->Date(), QTime())});
    TasarimSec(lcbListeTipi->currentIndex() == rgltNormal ? QStringLiteral("Tek Kalem Liste")
                                                          : QStringLiteral("Detay Liste"));
}
