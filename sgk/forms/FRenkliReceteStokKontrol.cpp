#include "sgk/forms/FRenkliReceteStokKontrol.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "ui/DevExpressHelpers.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kBaslik = QStringLiteral("Renkli Reçete Stok Kontrol İşlemleri");
// The class code of each colour page; the expired page has none.
constexpr std::array<int, TFRenkliReceteStokKontrol::SayfaSayisi> kSinif{3, 4, 5, 6, 2, 0};
const QStringList kSutunlar{QStringLiteral("Barkod"),      QStringLiteral("Seri No"),       QStringLiteral("Parti No"),
                            QStringLiteral("Miad Tarihi"), QStringLiteral("Ürün Adı"),      QStringLiteral("Karekod"),
                            QStringLiteral("Norvik Durumu"), QStringLiteral("İşlem Tarihi"), QStringLiteral("ITS Durumu"),
                            QStringLiteral("Stok Adedi"),  QStringLiteral("Seri Adedi")};
} // namespace

TFRenkliReceteStokKontrol::TFRenkliReceteStokKontrol(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FRenkliReceteStokKontrol"));
    setWindowTitle(kBaslik);
    auto *dis = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("ITS Stok Listesi"), this));
    FedtDosya = new QLineEdit(this);
    FedtDosya->setObjectName(QStringLiteral("bedtDosyaSec"));
    // A file's path keeps the case typed.
    FedtDosya->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    ust->addWidget(FedtDosya, 1);
    auto *sec = new QPushButton(QStringLiteral("..."), this);
    sec->setObjectName(QStringLiteral("btnDosyaSec"));
    ust->addWidget(sec);
    FbtnKontrol = new QPushButton(QStringLiteral("  Kontrol  "), this);
    FbtnKontrol->setObjectName(QStringLiteral("btnKontrol"));
    ust->addWidget(FbtnKontrol);
    dis->addLayout(ust);
    FSayfalar = new QTabWidget(this);
    FSayfalar->setObjectName(QStringLiteral("pgRenkliRecete"));
    for (int i = 0; i < SayfaSayisi; ++i) {
        auto *g = new QTableWidget(0, int(kSutunlar.size()), FSayfalar);
        g->setObjectName(QStringLiteral("grd%1").arg(i));
        g->setHorizontalHeaderLabels(kSutunlar);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->horizontalHeader()->setStretchLastSection(true);
        connect(g, &QTableWidget::currentCellChanged, this, [this] { SatirSecildi(); });
        FGrid[size_t(i)] = g;
        FSayfalar->addTab(g, RenkliReceteStokKontrol::SayfaBasligi(kSinif[size_t(i)]));
    }
    connect(FSayfalar, &QTabWidget::currentChanged, this, [this] { SatirSecildi(); });
    dis->addWidget(FSayfalar, 1);
    auto *alt = new QHBoxLayout;
    FlblStokAdedi = new QLabel(this);
    FlblStokAdedi->setObjectName(QStringLiteral("lblStokAdedi"));
    FlblSeriAdedi = new QLabel(this);
    FlblSeriAdedi->setObjectName(QStringLiteral("lblSeriAdedi"));
    alt->addWidget(FlblStokAdedi);
    alt->addWidget(FlblSeriAdedi);
    alt->addStretch();
    dis->addLayout(alt);
    const auto guvenli = [this](auto aIs) {
        return [this, aIs] {
            try {
                aIs();
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        };
    };
    connect(sec, &QPushButton::clicked, this, guvenli([this] { DosyaSec(); }));
    connect(FbtnKontrol, &QPushButton::clicked, this, guvenli([this] { Karsilastir(FedtDosya->text()); }));
    SatirSecildi();
    resize(960, 560);
}

TFRenkliReceteStokKontrol::~TFRenkliReceteStokKontrol() = default;

void TFRenkliReceteStokKontrol::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_F4) {
        try {
            DosyaSec();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
        return;
    }
    TFRepoForm::keyPressEvent(aEvent);
}

void TFRenkliReceteStokKontrol::DosyaSec()
{
    const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"), QString(),
                                                       QStringLiteral("CSV Dosyalar (*.csv *.CSV);;Excel Dosyaları (*.xls *.xlsx)"));
    if (!dosya.isEmpty())
        FedtDosya->setText(dosya);
    if (!FedtDosya->text().trimmed().isEmpty())
        Karsilastir(FedtDosya->text());
}

void TFRenkliReceteStokKontrol::Karsilastir(const QString &aDosya)
{
    const QString dosya = aDosya.trimmed();
    if (dosya.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Its Karekod Listesi Seçiniz..."));
        return;
    }
    FxlsDosyaAdi = StokAffi::DosyaTabani(dosya);
    FxlsDosyaTarihi = StokAffi::ListeTarihi(dosya).addDays(-1);
    for (int i = 0; i < SayfaSayisi; ++i) {
        FListe[size_t(i)].clear();
        Goster(TSayfa(i));
    }
    // The classes first: a price list that does not read stops here, told.
    TKontrolluUrunler urunler;
    urunler.KontroleTabiListesiOku(RenkliReceteStokKontrol::KontroleTabiDosyasi());
    urunler.TumFiyatListesiOku(RenkliReceteStokKontrol::TumuDosyasi());
    RenkliReceteStokKontrol::TSonuc s;
    const QDate tarih = FxlsDosyaTarihi;
    TDBConnection::GetInstance().RunInWorker(kBaslik, QStringLiteral("Listeden Karekodlar Alınıyor..."), 0, true,
                                             [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                                                 const std::vector<StokAffi::TSatir> liste = StokAffi::ListeOku(dosya, &aIlerleme);
                                                 kalmora::orm::ObjectManager manager(aBaglanti.Orm(), true);
                                                 s = RenkliReceteStokKontrol::Karsilastir(manager, liste, urunler, tarih,
                                                                                          QDate::currentDate(), &aIlerleme);
                                             });
    for (int i = 0; i < SayfaSayisi; ++i) {
        if (i == sMiadiDolan)
            FListe[size_t(i)] = std::move(s.MiadiDolan);
        else if (auto it = s.Sayfalar.find(kSinif[size_t(i)]); it != s.Sayfalar.end())
            FListe[size_t(i)] = std::move(it->second);
        Goster(TSayfa(i));
    }
    SatirSecildi();
}

void TFRenkliReceteStokKontrol::Goster(TSayfa aSayfa)
{
    QTableWidget *g = FGrid[aSayfa];
    const std::vector<TRRStokKontrol> &l = FListe[aSayfa];
    g->setRowCount(int(l.size()));
    const QLocale yerel;
    for (int r = 0; r < int(l.size()); ++r) {
        const TRRStokKontrol &k = l[size_t(r)];
        const QStringList degerler{k.Barkod, k.SeriNo, k.PartiNo,
                                   k.MiadTarihi.isValid() ? k.MiadTarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                   k.UrunAdi, k.Karekod, k.NorvikDurumuStr,
                                   k.NorvikIslemTarihi.isValid() ? k.NorvikIslemTarihi.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                   k.ITSDurumStr, yerel.toString(k.StokMiktar), yerel.toString(k.SeriMiktar)};
        for (int c = 0; c < degerler.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(degerler.at(c)));
    }
}

void TFRenkliReceteStokKontrol::SatirSecildi()
{
    const int sayfa = FSayfalar->currentIndex();
    const QTableWidget *g = sayfa >= 0 ? FGrid[size_t(sayfa)] : nullptr;
    const int r = g ? g->currentRow() : -1;
    const bool var = sayfa >= 0 && r >= 0 && r < int(FListe[size_t(sayfa)].size());
    const QLocale yerel;
    FlblStokAdedi->setText(QStringLiteral("Stok Adedi : ")
                           + (var ? yerel.toString(FListe[size_t(sayfa)][size_t(r)].StokMiktar) : QString()));
    FlblSeriAdedi->setText(QStringLiteral("Seri Adedi : ")
                           + (var ? yerel.toString(FListe[size_t(sayfa)][size_t(r)].SeriMiktar) : QString()));
}
