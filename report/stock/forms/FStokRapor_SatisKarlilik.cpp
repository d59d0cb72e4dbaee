/*
 * Runs two sales reports, one on profit and one on discounted sales, in the same steps: build a
 * query from the filters, fetch the rows, complete them in place and hand them by move to Goster.
 * The profit report has two more pages, for retail and prescription sales, with totals for each
 * product group. These are filled when their tab is chosen and take only the period from the
 * filters, so they do not depend on the report having been run.
 */
#include "report/stock/forms/FStokRapor_SatisKarlilik.h"

#include "stock/StokService.h"
#include "data/StokUrunGrubu.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

using namespace ApplicationConsts;

namespace {

// The tab widget owns the table, so callers must not delete the pointer they get. The table starts
// with no rows; AltToplamlariDoldur adds them later.
QTableWidget *AltToplamSayfasi(QTabWidget *aSayfalar, const QString &aBaslik, const QString &aAd)
{
    auto *t = new QTableWidget(0, 2, aSayfalar);
    t->setObjectName(aAd);
    t->setHorizontalHeaderLabels({QStringLiteral("Grup"), QStringLiteral("Tutar")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setDefaultSectionSize(150);
    aSayfalar->addTab(t, aBaslik);
    return t;
}

// Writes two decimals in Turkish style, then cuts trailing zeros, and the comma too when nothing
// is left behind it: 1250.5 becomes 1.250,50 and then 1.250,5, while 100 becomes 100,00 and then
// 100. The fixed decimals matter, since without them the pattern would eat the zeros of a whole
// number.
QString Sayi(double aDeger)
{
    // "0.##": at most two decimals.
    return QLocale(QLocale::Turkish).toString(aDeger, 'f', 2).remove(QRegularExpression(QStringLiteral(",?0+$")));
}

} // namespace

// The members have no initialisers of their own; make_unique<Ui>() value-initialises the struct,
// so they are null until the constructor sets them.
struct TFStokRapor_SatisKarlilik::Ui {
    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    QComboBox *lcbSiralamaTipi, *lcbDurum, *lcbIslemYeri, *lcbMaliyetTuru;
    QTableWidget *tsPerakendeAltToplam, *tsReceteAltToplam;
};

// The choice lists made here are read back by index, so the order of their texts is part of the
// query: swapping two texts would change what a choice means without any error.
TFStokRapor_SatisKarlilik::TFStokRapor_SatisKarlilik(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Satış Karlılık"));
    ui->edtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("edtBasTar"));
    ui->edtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("edtBitTar"));
    TarihAraligiBagla(ui->edtBasTar, ui->edtBitTar);
    // Both ends start at today, so a first run with the dates untouched covers a single day.
    ui->edtBasTar->SetDate(QDate::currentDate());
    ui->edtBitTar->SetDate(QDate::currentDate());
    ui->lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"),
                            SabitListe({QStringLiteral("İşlem Tarihi"), QStringLiteral("İşlem Yeri"), QStringLiteral("Ürün Adı")}, {}),
                            QStringLiteral("lcbSiralamaTipi"));
    ui->lcbDurum = DurumListesi();
    ui->lcbIslemYeri = Satir(QStringLiteral("İşlem Yeri"),
                         SabitListe({QStringLiteral("Hepsi"), QStringLiteral("Perakende Satışlar"), QStringLiteral("Reçeteli Satışlar")}, {}),
                         QStringLiteral("lcbIslemYeri"));
    // Index 1 selects the average cost; any other index, -1 for no selection included, falls back
    // to the last purchase price when the query is built.
    ui->lcbMaliyetTuru = Satir(QStringLiteral("Maliyet Turu"),
                           SabitListe({QStringLiteral("Son Alış Fiyatına Göre Maliyet"), QStringLiteral("Ortalama Maliyet")}, {}),
                           QStringLiteral("lcbMaliyetTuru"));
    RaporPageControl->setTabText(RaporPageControl->indexOf(tsRaporGenel), QStringLiteral("Genel"));
    ui->tsPerakendeAltToplam = AltToplamSayfasi(RaporPageControl, QStringLiteral("Perakende Alt Toplamları"), QStringLiteral("tsPerakendeAltToplam"));
    ui->tsReceteAltToplam = AltToplamSayfasi(RaporPageControl, QStringLiteral("Reçete Alt Toplamları"), QStringLiteral("tsReceteAltToplam"));
    // Connected once both pages exist, as the handler compares the current page with their
    // pointers. A page is computed again on each visit, so dates changed in between are picked up.
    // The general page matches neither branch and starts no query.
    connect(RaporPageControl, &QTabWidget::currentChanged, this, [this](int) {
        QWidget *sayfa = RaporPageControl->currentWidget();
        if (sayfa == ui->tsPerakendeAltToplam)
            Calistir([this] { AltToplamlariDoldur(ui->tsPerakendeAltToplam, sftPerakendeSatis); });
        else if (sayfa == ui->tsReceteAltToplam)
            Calistir([this] { AltToplamlariDoldur(ui->tsReceteAltToplam, sftReceteliSatis); });
    });
    BarkodAlani = QStringLiteral("HiddenBarkod");
    FDataSourceColumnsList = {{"IslemTarihi", "İşlem Tarihi"}, {"IslemYeri", "İşlem Yeri"}, {"UrunAdi", "Ürün Adı"},
                              {"Miktar", "Miktar"}, {"BirimSatisFiyat", "Birim Satış Fiyat"}, {"SatisToplam", "Satış Toplam"},
                              {"MaliyetKdvli", "KDVli Alışı"}, {"MaliyetToplami", "Maliyet Toplam"}, {"KarOrani", "Kar Oranı"},
                              {"KarTutariKdvli", "Kar Tutarı"}, {"KdvOrani", "Kdv Oranı"}, {"UrunGrubu", "Urun Grubu"}};
    FDataSourceColumnsWidths = {{"IslemTarihi", 40}, {"IslemYeri", 40}, {"UrunAdi", 80}, {"UrunGrubu", 40}};
    FDataSourceColumnsBolds = {{"UrunAdi", true}, {"SatisToplam", true}, {"MaliyetToplami", true}, {"KarTutariKdvli", true}};
    HareketYeriEkle(QStringLiteral("Id"), true);
}

// Placed where Ui is complete, which its unique_ptr needs for the deletion.
TFStokRapor_SatisKarlilik::~TFStokRapor_SatisKarlilik() = default;

void TFStokRapor_SatisKarlilik::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const TRaporSorgu q = TStokRaporService::GetSatisKarlilikListesiSorgusu(
        ui->edtBasTar->Date(), ui->edtBitTar->Date(), TDurumTipi(ui->lcbDurum->currentIndex()),
        TStokRaporSatisKarlilikIslemYeri(ui->lcbIslemYeri->currentIndex()),
        TStokRaporSatisKarlilikSiralamaTipi(ui->lcbSiralamaTipi->currentIndex()),
        ui->lcbMaliyetTuru->currentIndex() == 1 ? skmtOrtalama : skmtSonAlisFiyat);
    TRaporVeriSeti v = SorguCalistir(q.Sql, q.Params);
    // The set is changed in place, so this has to come between the fetch and Goster; after the
    // move v must not be read again.
    TStokRaporService::SatisKarlilikAlanlariniEkle(v);
    Goster(std::move(v));
}

// Writes three rows for each product group: a bold heading with an empty amount, then two profit
// lines, so four groups make twelve rows. The two pages share this code and differ only in the
// table and the slip type passed in.
void TFStokRapor_SatisKarlilik::AltToplamlariDoldur(QTableWidget *aSayfa, TStokFisTipi aFisTipi)
{
    // Drops the former rows with their items; otherwise each visit to the tab would add all groups
    // again.
    aSayfa->setRowCount(0);
    const auto satir = [aSayfa](const QString &a, const QString &b, bool kategori) {
        // The count before the insertion is the index of the new last row. Both items set on it
        // then belong to the table.
        const int r = aSayfa->rowCount();
        aSayfa->insertRow(r);
        auto *ad = new QTableWidgetItem(a);
        if (kategori) {
            // font() returns a copy, so the bold version has to be set back on the item.
            QFont f = ad->font();
            f.setBold(true);
            ad->setFont(f);
        }
        aSayfa->setItem(r, 0, ad);
        aSayfa->setItem(r, 1, new QTableWidgetItem(b));
    };
    // Every group's total in one pass over the period.
    const QHash<int, double> toplamlar = FStokRaporService->GetSatisKarToplamlari(ui->edtBasTar->Date(), ui->edtBitTar->Date(), aFisTipi);
    for (TStokUrunGrubu *g : FStokRaporService->StokService()->GetUrunGrubuAll()) {
        // A group with no entry in the hash gets 0 from value(), so it is still listed, with its
        // amounts shown as 0.
        const double kar = toplamlar.value(g->Id());
        satir(g->Adi(), QString(), true);
        satir(QStringLiteral("KDV'li Kar Toplam"), Sayi(kar), false);
        satir(QStringLiteral("KDV'siz Kar Toplam"), Sayi(kar / (g->KdvOrani() / 100 + 1)), false);
    }
}

struct TFStokRapor_SatisAnalizListesi::Ui {
    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    TRaporAralikKutusu *lcbBaslangicUrunAdi, *lcbBitisUrunAdi, *lcbBaslangicHastaAdi, *lcbBitisHastaAdi, *lcbKullanici;
    QComboBox *lcbDurum, *lcbIslemYeri;
};

TFStokRapor_SatisAnalizListesi::TFStokRapor_SatisAnalizListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Satış Analiz Listesi"));
    ui->edtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("edtBasTar"));
    ui->edtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("edtBitTar"));
    TarihAraligiBagla(ui->edtBasTar, ui->edtBitTar);
    VarsayilanTarihAraligi(ui->edtBasTar, ui->edtBitTar);
    // The product and patient boxes are read by their text, but the user box by its key, through
    // Anahtar.
    ui->lcbBaslangicUrunAdi = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicUrunAdi"));
    ui->lcbBitisUrunAdi = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisUrunAdi"));
    ui->lcbBaslangicHastaAdi = Satir(QStringLiteral("Baş. Hasta Adi"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBaslangicHastaAdi"));
    ui->lcbBitisHastaAdi = Satir(QStringLiteral("Bit. Hasta Adi"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBitisHastaAdi"));
    ui->lcbKullanici = Satir(QStringLiteral("Kullanici"), AralikKutusu(arKullanici, {}), QStringLiteral("lcbKullanici"));
    ui->lcbDurum = DurumListesi();
    ui->lcbIslemYeri = Satir(QStringLiteral("İşlem Yeri"),
                         SabitListe({QStringLiteral("Hepsi"), QStringLiteral("Perakende Satışlar"), QStringLiteral("Reçeteli Satışlar")}, {}),
                         QStringLiteral("lcbIslemYeri"));
    FDataSourceColumnsList = {{"IslemNumarasi", "İşl. No"}, {"IslemTarihi", "İşlem Tarihi"}, {"IslemYeri", "İşlem Yeri"},
                              {"Kullanici", "Kullanıcı"}, {"CariUnvani", "Cari Ünvanı"}, {"Gsm", "Gsm"},
                              {"UrunAdi", "Ürün Adı"}, {"Barkod", "Barkod"}, {"Miktar", "Miktar"}, {"Fiyat", "P.Fiyat"},
                              {"KdvOrani", "Kdv Oranı"}, {"KurumFiyat", "Kurum Fiyat"}, {"Tutar", "Tutar"},
                              {"Iskonto", "İskonto"}, {"IskontoluTutar", "İskontolu Tutar"},
                              {"SonAlisFiyati", "Son Alış Fiyatı"}, {"SeriMevcut", "Seri Mevcut"}, {"StokBakiye", "Stok Mevcut"}};
    // Hidden from the grid, but the next line names this field, so it has to stay in the query's
    // result.
    HiddenFieldsList = {"StokHareketId"};
    HareketYeriEkle(QStringLiteral("StokHareketId"), false);
}

TFStokRapor_SatisAnalizListesi::~TFStokRapor_SatisAnalizListesi() = default;

// Adds the net amount to each row: quantity times price, less the discount. The price is
// KurumFiyat unless that is zero, then Fiyat. Three units with a KurumFiyat of 18 and a discount
// of 5 give 49; with KurumFiyat 0 and Fiyat 20 they give 55. A null KurumFiyat reads as 0 and so
// takes Fiyat as well.
void TFStokRapor_SatisAnalizListesi::IskontoluTutarEkle(TRaporVeriSeti &aListe)
{
    // -1 marks a column not found. Looking the four up by name lets the query reorder its columns,
    // but the names must match exactly, case included.
    int miktar = -1, kurum = -1, fiyat = -1, iskonto = -1;
    for (int i = 0; i < aListe.Alanlar.size(); ++i) {
        const QString &a = aListe.Alanlar.at(i).Adi;
        miktar = a == QLatin1String("Miktar") ? i : miktar;
        kurum = a == QLatin1String("KurumFiyat") ? i : kurum;
        fiyat = a == QLatin1String("Fiyat") ? i : fiyat;
        iskonto = a == QLatin1String("Iskonto") ? i : iskonto;
    }
    // With one of the four missing, the set stays as it came, without the extra column.
    if (miktar < 0 || kurum < 0 || fiyat < 0 || iskonto < 0)
        return;
    // The field goes to the end of the field list just as the value goes to the end of each row,
    // so both get the same index and the indexes found above stay valid. Adding one without the
    // other would break that match.
    aListe.Alanlar << TRaporVeriAlani{QStringLiteral("IskontoluTutar"), QMetaType::Double, 0};
    for (QVariantList &s : aListe.Satirlar) {
        const double k = s.value(kurum).toDouble();
        s << s.value(miktar).toDouble() * (k != 0 ? k : s.value(fiyat).toDouble()) - s.value(iskonto).toDouble();
    }
}

void TFStokRapor_SatisAnalizListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // The place of sale goes as its list index in text form, "0" for Hepsi and "2" for Reçeteli
    // Satışlar, so the order of that list matters here too.
    const TRaporSorgu q = TStokRaporService::GetSatisAnalizListesiSorgusu(
        ui->edtBasTar->Date(), ui->edtBitTar->Date(), ui->lcbBaslangicUrunAdi->currentText(), ui->lcbBitisUrunAdi->currentText(),
        ui->lcbBaslangicHastaAdi->currentText(), ui->lcbBitisHastaAdi->currentText(), Anahtar(ui->lcbKullanici),
        TDurumTipi(ui->lcbDurum->currentIndex()), QString::number(ui->lcbIslemYeri->currentIndex()));
    TRaporVeriSeti v = SorguCalistir(q.Sql, q.Params);
    // Needs the fetched columns and must precede Goster, which takes the set over; the grid's
    // IskontoluTutar column gets its values here.
    IskontoluTutarEkle(v);
    Goster(std::move(v));
}
