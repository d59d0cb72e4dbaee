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

QString sayi(double aDeger)
{
    return QLocale(QLocale::Turkish).toString(aDeger, 'f', QLocale::FloatingPointShortest);
}

} // namespace

TFStokAnaliz::TFStokAnaliz(QWidget *aOwner)
    : TFRepoKart(aOwner), FStokService(std::make_unique<TStokService>()),
      FTempSiparisService(std::make_unique<TTempSiparisService>()),
      FSiparisHareketService(std::make_unique<TSiparisHareketService>()),
      FHizliStokGirisiService(std::make_unique<THizliStokGirisiService>()), FSiparisler(new TGridModel(this))
{
    setObjectName(QStringLiteral("FStokAnaliz"));
    setWindowTitle(QStringLiteral("Stok Analiz"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnDetail", "btnHelp"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);

    QWidget *sayfa = tsGenel();
    auto *izgara = new QGridLayout(sayfa);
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
        e->SetDate(QDate());
        return e;
    };
    const auto tutar = [](QWidget *aParent, const QString &aAd) {
        auto *e = new TNorvik_cxCurrencyEdit(aParent);
        e->setObjectName(aAd);
        e->setReadOnly(true);
        e->SetNullable(true);
        e->SetValue(QVariant());
        return e;
    };

    auto [devir, devirForm] = kutu(QStringLiteral("Devir Durumu"));
    edtDevirTarihi = tarih(devir, QStringLiteral("edtDevirTarihi"));
    edtDevirAdet = metin(devir, QStringLiteral("edtDevirAdet"));
    edtDevirTutar = tutar(devir, QStringLiteral("edtDevirTutar"));
    devirForm->addRow(QStringLiteral("Tarih"), edtDevirTarihi);
    devirForm->addRow(QStringLiteral("Adet"), edtDevirAdet);
    devirForm->addRow(QStringLiteral("Tutar"), edtDevirTutar);

    auto [stok, stokForm] = kutu(QStringLiteral("Stok Durumu"));
    edtMevcut = metin(stok, QStringLiteral("edtMevcut"));
    stokForm->addRow(QStringLiteral("Mevcudu"), edtMevcut);

    auto [fiyat, fiyatForm] = kutu(QStringLiteral("Aktif Fiyat Bilgisi"));
    edtFiyatTarihi = tarih(fiyat, QStringLiteral("edtFiyatTarihi"));
    edtFiyat = tutar(fiyat, QStringLiteral("edtFiyat"));
    edtArtisOrani = metin(fiyat, QStringLiteral("edtArtisOrani"));
    auto *oran = new QHBoxLayout;
    oran->addWidget(edtArtisOrani);
    oran->addWidget(new QLabel(QStringLiteral("%"), fiyat));
    fiyatForm->addRow(QStringLiteral("Değişme Tarihi"), edtFiyatTarihi);
    fiyatForm->addRow(QStringLiteral("Fiyat"), edtFiyat);
    fiyatForm->addRow(QStringLiteral("Artış Oranı"), oran);

    auto [alim, alimForm] = kutu(QStringLiteral("Son Alım Bilgisi"));
    edtAlimTarihi = tarih(alim, QStringLiteral("edtAlimTarihi"));
    edtAlimAdet = metin(alim, QStringLiteral("edtAlimAdet"));
    edtAlimFiyat = tutar(alim, QStringLiteral("edtAlimFiyat"));
    edtCariUnvani = metin(alim, QStringLiteral("edtCariUnvani"));
    alimForm->addRow(QStringLiteral("Tarih"), edtAlimTarihi);
    alimForm->addRow(QStringLiteral("Adet"), edtAlimAdet);
    alimForm->addRow(QStringLiteral("Fiyat"), edtAlimFiyat);
    alimForm->addRow(QStringLiteral("Cari Ünvanı"), edtCariUnvani);

    auto [satis, satisForm] = kutu(QStringLiteral("Stok Hareket Durumu"));
    const char *satislar[] = {"Geçen Yıl Geçen Ay Toplam Satışı", "Geçen Yıl Bu Ay Toplam Satışı",
                              "Geçen Yıl Gelecek Ay Toplam Satışı", "Geçen Yıl Ortalama Satış Toplamı",
                              "Geçen Ay Toplam Satışı", "Bu Ay Toplam Satışı", "Bu Yıl Ortalama Satış Toplamı"};
    for (int i = 0; i < 7; ++i) {
        QLineEdit *e = metin(satis, QStringLiteral("edtSatis%1").arg(i + 1));
        satisForm->addRow(QString::fromUtf8(satislar[i]), e);
        edtSatislar << e;
    }
    edtSonSatisTarihi = tarih(satis, QStringLiteral("edtSonSatisTarihi"));
    satisForm->addRow(QStringLiteral("Son Satış Tarihi"), edtSonSatisTarihi);

    auto *siparis = new QGroupBox(QStringLiteral("Sipariş Durumu"), sayfa);
    auto *siparisDuzen = new QVBoxLayout(siparis);
    grdSiparisler = new kalmora::ui::TNorvik_cxGrid(siparis);
    grdSiparisler->setObjectName(QStringLiteral("grdSiparisler"));
    TDevExpressGridProperties::Prepare(grdSiparisler);
    lblSiparisToplam = new QLabel(QStringLiteral("Toplam: 0"), siparis);
    lblSiparisToplam->setObjectName(QStringLiteral("lblSiparisToplam"));
    siparisDuzen->addWidget(grdSiparisler);
    siparisDuzen->addWidget(lblSiparisToplam);

    izgara->addWidget(devir, 0, 0);
    izgara->addWidget(stok, 1, 0);
    izgara->addWidget(fiyat, 2, 0);
    izgara->addWidget(alim, 3, 0);
    izgara->addWidget(satis, 0, 1, 3, 1);
    izgara->addWidget(siparis, 3, 1);
    resize(900, 600);
}

TFStokAnaliz::~TFStokAnaliz()
{
    grdSiparisler->SetDataSource(nullptr);
}

void TFStokAnaliz::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] { Hesapla(); }, this);
}

QList<TFStokAnaliz::TSatisDonemi> TFStokAnaliz::SatisDonemleri(const QDate &aBugun)
{
    const QDate ay(aBugun.year(), aBugun.month(), 1);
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

void TFStokAnaliz::Hesapla()
{
    const int id = InitialStokID > 0 ? InitialStokID : LoadEntityId();
    TStok *stok = FStokService->GetStokById(id);
    if (!stok)
        return;
    const QDateTime simdi = QDateTime::currentDateTime();

    edtMevcut->setText(sayi(FStokService->GetBakiye(stok)));

    if (TStokFiyat *f = FStokService->FiyatGetir(stok, sfytSatis, simdi)) {
        const QDateTime degisme = f->IslemTarihi();
        const double yeni = f->Fiyat();
        edtFiyatTarihi->SetDate(degisme.date());
        edtFiyat->SetValue(yeni);
        if (TStokFiyat *onceki = FStokService->FiyatGetir(stok, sfytSatis, degisme.addSecs(-24 * 3600)))
            edtArtisOrani->setText(sayi(TStokFiyatService::FiyatArtisOrani(onceki->Fiyat(), yeni)));
    }

    if (const auto alim = FStokService->GetStokAlimBilgisi(stok->Id())) {
        edtAlimTarihi->SetDate(alim->IslemTarihi.date());
        edtAlimAdet->setText(sayi(alim->Adet));
        edtAlimFiyat->SetValue(alim->Fiyat);
        edtCariUnvani->setText(alim->CariUnvani);
    } else {
        // Bought only before the migration: the earlier program's last
        // delivery, the product's row of the highest id (the function lists
        // them oldest first).
        const QDate bugun = simdi.date();
        TGetFbStokSonAlisHareketService fb(FStokService->ObjectManager().GetConnection());
        const TRaporVeriSeti v = fb.GetFbStokSonAlisHareket(stok->FbId(), bugun.addMonths(-600), bugun, 11, -1);
        const auto alan = [&v](const char *aAd) {
            for (int i = 0; i < v.Alanlar.size(); ++i)
                if (v.Alanlar.at(i).Adi == QLatin1String(aAd))
                    return i;
            return -1;
        };
        const QVariantList *son = nullptr;
        for (const QVariantList &s : v.Satirlar)
            if (s.value(alan("StokId")).toInt() == stok->FbId()
                && (!son || s.value(alan("Id")).toInt() > son->value(alan("Id")).toInt()))
                son = &s;
        if (son) {
            edtAlimTarihi->SetDate(son->value(alan("IslemTarihi")).toDate());
            edtAlimAdet->setText(sayi(son->value(alan("Miktar")).toDouble()));
            edtAlimFiyat->SetValue(son->value(alan("Fiyat")).toDouble());
            edtCariUnvani->setText(son->value(alan("CariHesunvani")).toString());
        }
    }

    const QList<TSatisDonemi> donemler = SatisDonemleri(simdi.date());
    for (int i = 0; i < donemler.size() && i < edtSatislar.size(); ++i) {
        const TSatisDonemi &d = donemler.at(i);
        const double toplam = FTempSiparisService->GetSatisToplam(stok, QDateTime(d.Bas, QTime(0, 0)),
                                                                  QDateTime(d.Bit, QTime(0, 0)));
        edtSatislar.at(i)->setText(sayi(SatisDegeri(toplam, d.Bolen)));
    }
    const QDateTime sonSatis = FStokService->StokHareketService().GetStokSonSatisTarihi(stok->Id());
    edtSonSatisTarihi->SetDate(sonSatis.isValid() ? sonSatis.date() : QDate());

    if (const auto devir = FHizliStokGirisiService->GetHizliStokGirisiDevirFisiByTarih(stok->Id(), simdi)) {
        edtDevirTarihi->SetDate(devir->Tarih.date());
        edtDevirAdet->setText(sayi(devir->Miktar));
        edtDevirTutar->SetValue(devir->Tutar);
    }

    QList<QVariantList> satirlar;
    double bekleyen = 0;
    for (const kalmora::orm::ResultRow &r : FSiparisHareketService->GetSiparisDurumu(stok->Id())) {
        satirlar << QVariantList{r.Value(QStringLiteral("HesapUnvani")), r.Value(QStringLiteral("BekleyenAdet")),
                                 r.Value(QStringLiteral("Fiyat"))};
        bekleyen += r.Value(QStringLiteral("BekleyenAdet")).toDouble();
    }
    FSiparisler->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("HesapUnvani"), QStringLiteral("BekleyenAdet"), QStringLiteral("Fiyat")}, satirlar));
    FSiparisler->Column(0).Caption = QStringLiteral("Depo Ünvanı");
    FSiparisler->Column(1).Caption = QStringLiteral("Bekleyen Adet");
    FSiparisler->Column(2).Caption = QStringLiteral("Fiyat");
    FSiparisler->Column(2).DisplayFormat = QStringLiteral(",0.00");
    if (grdSiparisler->DataSource() != FSiparisler) {
        grdSiparisler->SetDataSource(FSiparisler);
        grdSiparisler->SetDataOptions(false, false, false, false);
    } else {
        grdSiparisler->ApplyColumnProperties();
    }
    lblSiparisToplam->setText(QStringLiteral("Toplam: ") + sayi(bekleyen));
    InputControlManager()->SetModified(false);
}
