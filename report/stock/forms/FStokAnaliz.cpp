/*
 * Shows a read-only summary of one product: carried-over stock, balance, current price, last
 * purchase, sales over seven periods and pending orders. The constructor only builds empty
 * controls; the first showEvent runs Hesapla, which finds the product and fills each group from
 * the stock services. The sales boxes and the periods from SatisDonemleri are matched by position
 * alone, so their orders must agree. Pending orders go through the FSiparisler model into the
 * grid, and their sum into the label below it.
 */
#include "report/stock/forms/FStokAnaliz.h"

#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "report/data/ListeServisleri.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/SiparisHareketService.h"
#include "stock/StokFiyatService.h"
#include "stock/StokService.h"
#include "stock/TempSiparisService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

using namespace ApplicationConsts;
using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridModel;

namespace {

// Writes a number the Turkish way with as many decimals as it needs: 1234.5 becomes "1.234,5" and
// 3.0 becomes "3".
QString sayi(double aDeger)
{
    return QLocale(QLocale::Turkish).toString(aDeger, 'f', QLocale::FloatingPointShortest);
}

} // namespace

// Plain references to widgets owned by their Qt parents. make_unique value-initialises the struct,
// so the pointers are null until the constructor sets them.
struct TFStokAnaliz::Ui {
    TNorvik_cxDateEdit *edtDevirTarihi, *edtFiyatTarihi, *edtAlimTarihi, *edtSonSatisTarihi;
    QLineEdit *edtDevirAdet, *edtMevcut, *edtArtisOrani, *edtAlimAdet, *edtCariUnvani;
    TNorvik_cxCurrencyEdit *edtDevirTutar, *edtFiyat, *edtAlimFiyat;
    kalmora::ui::TNorvik_cxGrid *grdSiparisler;
    QLabel *lblSiparisToplam;
};

TFStokAnaliz::TFStokAnaliz(QWidget *aOwner)
    : TFRepoKart(aOwner), FStokService(std::make_unique<TStokService>()),
      FTempSiparisService(std::make_unique<TTempSiparisService>()),
      FSiparisHareketService(std::make_unique<TSiparisHareketService>()),
      FHizliStokGirisiService(std::make_unique<THizliStokGirisiService>()), FSiparisler(new TGridModel(this)),
      ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FStokAnaliz"));
    setWindowTitle(QStringLiteral("Stok Analiz"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnDetail", "btnHelp"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);

    QWidget *sayfa = tsGenel();
    auto *izgara = new QGridLayout(sayfa);
    // Returns the group box together with its form layout, so that the callers can unpack both;
    // the box is the parent for the fields, the layout takes the rows.
    const auto kutu = [sayfa](const QString &aBaslik) {
        auto *g = new QGroupBox(aBaslik, sayfa);
        return std::pair{g, new QFormLayout(g)};
    };
    const auto metin = [](QWidget *aParent, const QString &aAd) {
        auto *e = new QLineEdit(aParent);
        e->setObjectName(aAd);
        e->setReadOnly(true);
        return e;
    };
    const auto tarih = [](QWidget *aParent, const QString &aAd) {
        auto *e = new TNorvik_cxDateEdit(aParent);
        e->setObjectName(aAd);
        e->setReadOnly(true);
        // An invalid QDate leaves the box without a date until Hesapla finds one.
        e->SetDate(QDate());
        return e;
    };
    const auto tutar = [](QWidget *aParent, const QString &aAd) {
        auto *e = new TNorvik_cxCurrencyEdit(aParent);
        e->setObjectName(aAd);
        e->setReadOnly(true);
        // Made nullable before the empty value is set, so that an amount that was not found can be
        // told from zero.
        e->SetNullable(true);
        e->SetValue(QVariant());
        return e;
    };

    auto [devir, devirForm] = kutu(QStringLiteral("Devir Durumu"));
    ui->edtDevirTarihi = tarih(devir, QStringLiteral("edtDevirTarihi"));
    ui->edtDevirAdet = metin(devir, QStringLiteral("edtDevirAdet"));
    ui->edtDevirTutar = tutar(devir, QStringLiteral("edtDevirTutar"));
    devirForm->addRow(QStringLiteral("Tarih"), ui->edtDevirTarihi);
    devirForm->addRow(QStringLiteral("Adet"), ui->edtDevirAdet);
    devirForm->addRow(QStringLiteral("Tutar"), ui->edtDevirTutar);

    auto [stok, stokForm] = kutu(QStringLiteral("Stok Durumu"));
    ui->edtMevcut = metin(stok, QStringLiteral("edtMevcut"));
    stokForm->addRow(QStringLiteral("Mevcudu"), ui->edtMevcut);

    auto [fiyat, fiyatForm] = kutu(QStringLiteral("Aktif Fiyat Bilgisi"));
    ui->edtFiyatTarihi = tarih(fiyat, QStringLiteral("edtFiyatTarihi"));
    ui->edtFiyat = tutar(fiyat, QStringLiteral("edtFiyat"));
    ui->edtArtisOrani = metin(fiyat, QStringLiteral("edtArtisOrani"));
    auto *oran = new QHBoxLayout;
    oran->addWidget(ui->edtArtisOrani);
    oran->addWidget(new QLabel(QStringLiteral("%"), fiyat));
    fiyatForm->addRow(QStringLiteral("Değişme Tarihi"), ui->edtFiyatTarihi);
    fiyatForm->addRow(QStringLiteral("Fiyat"), ui->edtFiyat);
    fiyatForm->addRow(QStringLiteral("Artış Oranı"), oran);

    auto [alim, alimForm] = kutu(QStringLiteral("Son Alım Bilgisi"));
    ui->edtAlimTarihi = tarih(alim, QStringLiteral("edtAlimTarihi"));
    ui->edtAlimAdet = metin(alim, QStringLiteral("edtAlimAdet"));
    ui->edtAlimFiyat = tutar(alim, QStringLiteral("edtAlimFiyat"));
    ui->edtCariUnvani = metin(alim, QStringLiteral("edtCariUnvani"));
    alimForm->addRow(QStringLiteral("Tarih"), ui->edtAlimTarihi);
    alimForm->addRow(QStringLiteral("Adet"), ui->edtAlimAdet);
    alimForm->addRow(QStringLiteral("Fiyat"), ui->edtAlimFiyat);
    alimForm->addRow(QStringLiteral("Cari Ünvanı"), ui->edtCariUnvani);

    auto [satis, satisForm] = kutu(QStringLiteral("Stok Hareket Durumu"));
    // The order is that of SatisDonemleri: entry i is filled from period i. The texts hold Turkish
    // letters, hence fromUtf8 below.
    const char *satislar[] = {"Geçen Yıl Geçen Ay Toplam Satışı", "Geçen Yıl Bu Ay Toplam Satışı",
                              "Geçen Yıl Gelecek Ay Toplam Satışı", "Geçen Yıl Ortalama Satış Toplamı",
                              "Geçen Ay Toplam Satışı", "Bu Ay Toplam Satışı", "Bu Yıl Ortalama Satış Toplamı"};
    for (int i = 0; i < 7; ++i) {
        QLineEdit *e = metin(satis, QStringLiteral("edtSatis%1").arg(i + 1));
        satisForm->addRow(QString::fromUtf8(satislar[i]), e);
        edtSatislar << e;
    }
    ui->edtSonSatisTarihi = tarih(satis, QStringLiteral("edtSonSatisTarihi"));
    satisForm->addRow(QStringLiteral("Son Satış Tarihi"), ui->edtSonSatisTarihi);

    auto *siparis = new QGroupBox(QStringLiteral("Sipariş Durumu"), sayfa);
    auto *siparisDuzen = new QVBoxLayout(siparis);
    ui->grdSiparisler = new kalmora::ui::TNorvik_cxGrid(siparis);
    ui->grdSiparisler->setObjectName(QStringLiteral("grdSiparisler"));
    TDevExpressGridProperties::Prepare(ui->grdSiparisler);
    ui->lblSiparisToplam = new QLabel(QStringLiteral("Toplam: 0"), siparis);
    ui->lblSiparisToplam->setObjectName(QStringLiteral("lblSiparisToplam"));
    siparisDuzen->addWidget(ui->grdSiparisler);
    siparisDuzen->addWidget(ui->lblSiparisToplam);

    izgara->addWidget(devir, 0, 0);
    izgara->addWidget(stok, 1, 0);
    izgara->addWidget(fiyat, 2, 0);
    izgara->addWidget(alim, 3, 0);
    // Spans the first three rows of the right column, beside the carry-over, stock and price
    // groups; the orders then sit next to the last purchase.
    izgara->addWidget(satis, 0, 1, 3, 1);
    izgara->addWidget(siparis, 3, 1);
    resize(900, 600);
}

TFStokAnaliz::~TFStokAnaliz()
{
    // Detaches the grid while both it and the model still exist. They are deleted later through
    // their Qt parents, and the grid must not be left pointing at a model that went first.
    ui->grdSiparisler->SetDataSource(nullptr);
}

// The calculation waits for the first showing, which lets the opener set InitialStokID after
// construction. The flag is set before Hesapla runs, so later showings do not repeat it, even when
// the first run failed.
void TFStokAnaliz::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] { Hesapla(); }, this);
}

// Each period has its first day, last day and the divisor for its average. For 15 March 2024 the
// list is February, March and April 2023, the whole of 2023 divided by 12, February 2024, March
// 2024, and 1 January to 15 March 2024 divided by 3.
QList<TFStokAnaliz::TSatisDonemi> TFStokAnaliz::SatisDonemleri(const QDate &aBugun)
{
    const QDate ay(aBugun.year(), aBugun.month(), 1);
    // Starts from the first of the month, so addMonths never has to shorten a day such as the
    // 31st. The last day is the day before the next month's first, which gives 29 February in a
    // leap year.
    const auto butunAy = [&ay](int aKaydir) {
        const QDate bas = ay.addMonths(aKaydir);
        return TSatisDonemi{bas, bas.addMonths(1).addDays(-1), 1};
    };
    return {butunAy(-13),
            butunAy(-12),
            butunAy(-11),
            {QDate(aBugun.year() - 1, 1, 1), QDate(aBugun.year() - 1, 12, 31), 12},
            butunAy(-1),
            butunAy(0),
            {QDate(aBugun.year(), 1, 1), aBugun, aBugun.month()}};
}

double TFStokAnaliz::SatisDegeri(double aToplam, int aBolen)
{
    if (aBolen <= 1)
        return aToplam;
    // The default rounding mode takes halves to the even number.
    return std::nearbyint(aToplam / aBolen);
}

// Works with a single moment, simdi, for all groups, so they agree even when the run crosses
// midnight. A group without data leaves its fields as they were, which on the first run means
// empty.
void TFStokAnaliz::Hesapla()
{
    // A positive InitialStokID wins over the card's own entity id. When no product is found, the
    // form stays empty.
    const int id = InitialStokID > 0 ? InitialStokID : LoadEntityId();
    TStok *stok = FStokService->GetStokById(id);
    if (!stok)
        return;
    const QDateTime simdi = QDateTime::currentDateTime();

    ui->edtMevcut->setText(sayi(FStokService->GetBakiye(stok)));

    if (TStokFiyat *f = FStokService->FiyatGetir(stok, sfytSatis, simdi)) {
        const QDateTime degisme = f->IslemTarihi();
        const double yeni = f->Fiyat();
        ui->edtFiyatTarihi->SetDate(degisme.date());
        ui->edtFiyat->SetValue(yeni);
        // Looks up the sales price as of 24 hours before the current one took effect and compares
        // the two. Without such an earlier price the rate stays empty, while date and price are
        // still shown.
        if (TStokFiyat *onceki = FStokService->FiyatGetir(stok, sfytSatis, degisme.addSecs(-24 * 3600)))
            ui->edtArtisOrani->setText(sayi(TStokFiyatService::FiyatArtisOrani(onceki->Fiyat(), yeni)));
    }

    if (const auto alim = FStokService->GetStokAlimBilgisi(stok->Id())) {
        ui->edtAlimTarihi->SetDate(alim->IslemTarihi.date());
        ui->edtAlimAdet->setText(sayi(alim->Adet));
        ui->edtAlimFiyat->SetValue(alim->Fiyat);
        ui->edtCariUnvani->setText(alim->CariUnvani);
    } else {
        // Bought only before the migration: the earlier program's last
        // delivery, the product's row of the highest id (the function lists
        // them oldest first).
        const QDate bugun = simdi.date();
        TGetFbStokSonAlisHareketService fb(FStokService->ObjectManager().GetConnection());
        const TRaporVeriSeti v = fb.GetFbStokSonAlisHareket(stok->FbId(), bugun.addMonths(-600), bugun, 11, -1);
        // Finds a column's position by name. A missing column gives -1, for which QList::value
        // returns an empty QVariant, so the field reads as zero or empty text instead of going out
        // of bounds.
        const auto alan = [&v](const char *aAd) {
            for (int i = 0; i < v.Alanlar.size(); ++i)
                if (v.Alanlar.at(i).Adi == QLatin1String(aAd))
                    return i;
            return -1;
        };
        // Points into v, which outlives its use here. Rows of other products are skipped; ids 10,
        // 25 and 17 leave the row with 25, whatever their order.
        const QVariantList *son = nullptr;
        for (const QVariantList &s : v.Satirlar)
            if (s.value(alan("StokId")).toInt() == stok->FbId()
                && (!son || s.value(alan("Id")).toInt() > son->value(alan("Id")).toInt()))
                son = &s;
        if (son) {
            ui->edtAlimTarihi->SetDate(son->value(alan("IslemTarihi")).toDate());
            ui->edtAlimAdet->setText(sayi(son->value(alan("Miktar")).toDouble()));
            ui->edtAlimFiyat->SetValue(son->value(alan("Fiyat")).toDouble());
            ui->edtCariUnvani->setText(son->value(alan("CariHesunvani")).toString());
        }
    }

    const QList<TSatisDonemi> donemler = SatisDonemleri(simdi.date());
    // Stops at the shorter of the two lists, so a period without a box, or a box without a period,
    // is never indexed.
    for (int i = 0; i < donemler.size() && i < edtSatislar.size(); ++i) {
        const TSatisDonemi &d = donemler.at(i);
        const double toplam = FTempSiparisService->GetSatisToplam(stok, QDateTime(d.Bas, QTime(0, 0)),
                                                                  QDateTime(d.Bit, QTime(0, 0)));
        edtSatislar.at(i)->setText(sayi(SatisDegeri(toplam, d.Bolen)));
    }
    const QDateTime sonSatis = FStokService->StokHareketService().GetStokSonSatisTarihi(stok->Id());
    // A product never sold has no valid date, and the box is then cleared explicitly.
    ui->edtSonSatisTarihi->SetDate(sonSatis.isValid() ? sonSatis.date() : QDate());

    if (const auto devir = FHizliStokGirisiService->GetHizliStokGirisiDevirFisiByTarih(stok->Id(), simdi)) {
        ui->edtDevirTarihi->SetDate(devir->Tarih.date());
        ui->edtDevirAdet->setText(sayi(devir->Miktar));
        ui->edtDevirTutar->SetValue(devir->Tutar);
    }

    // The rows and their total are gathered in one pass, so the label always sums exactly what the
    // grid is given. An empty quantity adds 0.
    QList<QVariantList> satirlar;
    double bekleyen = 0;
    for (const kalmora::orm::ResultRow &r : FSiparisHareketService->GetSiparisDurumu(stok->Id())) {
        satirlar << QVariantList{r.Value(QStringLiteral("HesapUnvani")), r.Value(QStringLiteral("BekleyenAdet")),
                                 r.Value(QStringLiteral("Fiyat"))};
        bekleyen += r.Value(QStringLiteral("BekleyenAdet")).toDouble();
    }
    // The names are in the same order as the values put in each row above, and the column numbers
    // below follow it too. Captions and format are set after Open, on the columns it brings in.
    FSiparisler->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("HesapUnvani"), QStringLiteral("BekleyenAdet"), QStringLiteral("Fiyat")}, satirlar));
    FSiparisler->Column(0).Caption = QStringLiteral("Depo Ünvanı");
    FSiparisler->Column(1).Caption = QStringLiteral("Bekleyen Adet");
    FSiparisler->Column(2).Caption = QStringLiteral("Fiyat");
    FSiparisler->Column(2).DisplayFormat = QStringLiteral(",0.00");
    // The first run attaches the model and sets the grid's options. On a repeated run the model is
    // already attached, so only the column settings are applied again.
    if (ui->grdSiparisler->DataSource() != FSiparisler) {
        ui->grdSiparisler->SetDataSource(FSiparisler);
        ui->grdSiparisler->SetDataOptions(false, false, false, false);
    } else {
        ui->grdSiparisler->ApplyColumnProperties();
    }
    ui->lblSiparisToplam->setText(QStringLiteral("Toplam: ") + sayi(bekleyen));
    // Comes last, so that filling the controls does not leave the card marked as edited.
    InputControlManager()->SetModified(false);
}
