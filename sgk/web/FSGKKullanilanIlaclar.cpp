#include "sgk/web/FSGKKullanilanIlaclar.h"

#include "common/ToolsText.h"
#include "common/web/PageDriver.h"
#include "sgk/IlacSorgu.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaOkuyucu.h"

#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

const QString TarihBicimi = QStringLiteral("dd.MM.yyyy");

QTableWidgetItem *Hucre(const QString &aMetin)
{
    auto *i = new QTableWidgetItem(aMetin);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return i;
}

QString Tarih(const QDate &aTarih)
{
    return aTarih.isValid() ? aTarih.toString(TarihBicimi) : QString();
}

// Clicks the element of that id (any kind: the pager's links are anchors).
QString IdIleTikla(const QString &aId)
{
    return QStringLiteral("(function(){var e=document.getElementById(%1);if(!e)return false;e.click();return true;})()")
        .arg(Tools::JsonString(aId));
}

} // namespace

TFSGKKullanilanIlaclar::TFSGKKullanilanIlaclar(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("Hastanın Kullandığı İlaçlar"));
    auto *kok = new QVBoxLayout(this);
    auto *bolen = new QSplitter(Qt::Vertical, this);
    FWeb = new QWebEngineView(bolen);
    FWeb->setObjectName(QStringLiteral("WebBrowser"));
    FGrid = new QTableWidget(0, 10, bolen);
    FGrid->setObjectName(QStringLiteral("grdIlaclar"));
    FGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Reçete No"), QStringLiteral("Ürün Adı"),
                                      QStringLiteral("Adet"), QStringLiteral("Doz"), QStringLiteral("Rapor Kodu"),
                                      QStringLiteral("Reçete Tarihi"), QStringLiteral("Alım Tarihi"),
                                      QStringLiteral("Verilebileceği Tarih"), QStringLiteral("Raporlu Reçete Giriş Tarihi")});
    FGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    FGrid->setSortingEnabled(false);
    bolen->addWidget(FWeb);
    bolen->addWidget(FGrid);
    kok->addWidget(bolen);
    FbtnAktar = new QPushButton(QStringLiteral("AKTAR"), this);
    FbtnAktar->setObjectName(QStringLiteral("btnAktar"));
    kok->addWidget(FbtnAktar);
    connect(FbtnAktar, &QPushButton::clicked, this, [this] { AktarClick(); });
    connect(FGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *aHucre) {
        QList<TSGKIlacDto> *l = Liste();
        if (l && aHucre->column() == 0 && aHucre->row() < l->size())
            (*l)[aHucre->row()].Selected = aHucre->checkState() == Qt::Checked;
    });
    FSurucu = new TPageDriver(FWeb, this);
    resize(900, 700);
}

TFSGKKullanilanIlaclar::~TFSGKKullanilanIlaclar() = default;

void TFSGKKullanilanIlaclar::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    // The opener's profile carries its Medula login; a page of our own
    // otherwise (nothing is logged in there).
    if (auto *profil = reinterpret_cast<QWebEngineProfile *>(FProfilPointer))
        FWeb->setPage(new QWebEnginePage(profil, FWeb));
    FSurucu->deleteLater();
    FSurucu = new TPageDriver(FWeb, this);
    connect(FWeb->page(), &QWebEnginePage::loadFinished, this, &TFSGKKullanilanIlaclar::SayfaYuklendi);
    GridiDoldur();
    const QUrl adres(FMedulaAdresi.trimmed());
    if (adres.isValid() && !adres.isEmpty())
        FWeb->load(adres);
}

void TFSGKKullanilanIlaclar::SayfaYuklendi(bool aOk)
{
    if (!aOk)
        return;
    // The page is read after its load event has returned, on the GUI thread.
    TPageChain c;
    SayfaOkuyucu::Oku(c, [this](const TSayfaGoruntusu &aSayfa) { SayfaTamamlandi(aSayfa); });
    FSurucu->Start(std::move(c));
}

void TFSGKKullanilanIlaclar::SayfaTamamlandi(const TSayfaGoruntusu &aSayfa)
{
    ++FIslenenSayfa;
    TPageChain c;
    if (!FIlacSorguClicked) {
        FIlacSorguClicked = true;
        const QString menu = QStringLiteral("form1:menuHtmlCommandExButton181");
        c.WaitForElement(QStringLiteral("input[name=\"%1\"]").arg(menu)).Named(QStringLiteral("ilaç sorgu menüsü"));
        c.Run(SGKTools::SGKMenuListClickBetigi(menu));
    } else if (aSayfa.Kaynak.contains(QStringLiteral("Kullanım Süresi Dolmamış İlaç Sorgu"))
               && FTCKimlik.trimmed() != QLatin1String("0") && !FTCKimlik.trimmed().isEmpty()) {
        c.Run(SGKTools::AlanDoldurBetigi(QStringLiteral("form1:text2"), FTCKimlik.trimmed()));
        c.Run(SGKTools::ButonClickByIdBetigi(QStringLiteral("form1:buttonSorgula")));
    } else if (TIlacSorgu::KullanilanIlacSayfasi(aSayfa)) {
        const int sayfa = TIlacSorgu::SayfaOfseti(aSayfa) / 20;
        // A page read once, also when it loads again.
        if (!FOkunanSayfalar.contains(sayfa)) {
            FOkunanSayfalar << sayfa;
            if (QList<TSGKIlacDto> *l = Liste())
                *l << TIlacSorgu::KullanilanIlaclar(aSayfa);
            GridiDoldur();
        }
        const QString sonraki = TIlacSorgu::SonrakiSayfaBaglantisi(aSayfa);
        if (!sonraki.isEmpty())
            c.Run(IdIleTikla(sonraki));
    }
    if (!c.IsEmpty())
        FSurucu->Start(std::move(c));
}

void TFSGKKullanilanIlaclar::GridiDoldur()
{
    const QList<TSGKIlacDto> *l = Liste();
    const QSignalBlocker engel(FGrid);
    FGrid->setRowCount(l ? int(l->size()) : 0);
    for (int r = 0; l && r < l->size(); ++r) {
        const TSGKIlacDto &d = l->at(r);
        auto *sec = new QTableWidgetItem;
        sec->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sec->setCheckState(d.Selected ? Qt::Checked : Qt::Unchecked);
        FGrid->setItem(r, 0, sec);
        FGrid->setItem(r, 1, Hucre(d.ReceteNo));
        FGrid->setItem(r, 2, Hucre(d.UrunAdi));
        FGrid->setItem(r, 3, Hucre(QString::number(d.Adet)));
        FGrid->setItem(r, 4, Hucre(d.DozStr));
        FGrid->setItem(r, 5, Hucre(d.RaporKodu));
        FGrid->setItem(r, 6, Hucre(Tarih(d.RecTar)));
        FGrid->setItem(r, 7, Hucre(Tarih(d.IlacAlimTarihi)));
        FGrid->setItem(r, 8, Hucre(Tarih(d.VerTar)));
        FGrid->setItem(r, 9, Hucre(Tarih(d.RecVerTar)));
    }
}

void TFSGKKullanilanIlaclar::AktarClick()
{
    FormResult()->SetValue(QStringLiteral("TCKimlik"), FTCKimlik);
    FormResult()->SetResult(FormResultCode::Ok);
    close();
}
