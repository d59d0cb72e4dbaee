#include "sgk/forms/FSGKKarekodHafizasi.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "prescription/ReceteService.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *YeniGrid(QWidget *aParent, const QStringList &aBasliklar, const QString &aAd)
{
    auto *g = new QTableWidget(0, int(aBasliklar.size()), aParent);
    g->setObjectName(aAd);
    g->setHorizontalHeaderLabels(aBasliklar);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Space toggles a row, as the note above the grid says.
    g->setSelectionMode(QAbstractItemView::MultiSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

QPushButton *Dugme(QWidget *aParent, QBoxLayout *aYer, const QString &aBaslik, const QString &aAd)
{
    auto *b = new QPushButton(aBaslik, aParent);
    b->setObjectName(aAd);
    aYer->addWidget(b);
    return b;
}

QTableWidgetItem *Hucre(const QString &aMetin)
{
    return new QTableWidgetItem(aMetin);
}

// Selected rows in the order they were chosen.
QList<int> SeciliSatirlar(const QTableWidget *aGrid)
{
    QList<int> r;
    for (const QModelIndex &i : aGrid->selectionModel()->selectedRows())
        r << i.row();
    return r;
}

void Kopyala(const QStringList &aKodlar)
{
    const QString metin = aKodlar.join(QStringLiteral("\r\n"));
    if (!metin.trimmed().isEmpty())
        QApplication::clipboard()->setText(metin);
}

} // namespace

// --- TFSGKKarekodHafizasi ---------------------------------------------------------------

TFSGKKarekodHafizasi::TFSGKKarekodHafizasi(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("Önceki Karekodlar"));
    auto *kok = new QVBoxLayout(this);
    kok->addWidget(new QLabel(QStringLiteral("SPACE tuşu ile çoklu seçim yapabilirsiniz."), this));
    FGrid = YeniGrid(this, {QStringLiteral("Ürün Adı"), QStringLiteral("Karekod")}, QStringLiteral("grdKarekodlar"));
    kok->addWidget(FGrid);
    auto *alt = new QHBoxLayout;
    QPushButton *aktar = Dugme(this, alt, QStringLiteral("Seçili Karekodları Aktar"), QStringLiteral("btnAktar"));
    QPushButton *kopyala = Dugme(this, alt, QStringLiteral("Karekodları Kopyala"), QStringLiteral("btnKopyala"));
    QPushButton *hepsi = Dugme(this, alt, QStringLiteral("Hepsini Seç"), QStringLiteral("btnHepsiniSec"));
    QPushButton *hicbiri = Dugme(this, alt, QStringLiteral("Seçilileri Kaldır"), QStringLiteral("btnSecimKaldir"));
    kok->addLayout(alt);
    connect(aktar, &QPushButton::clicked, this, [this] { AktarClick(); });
    connect(kopyala, &QPushButton::clicked, this, [this] { KopyalaClick(); });
    connect(hepsi, &QPushButton::clicked, FGrid, &QTableWidget::selectAll);
    connect(hicbiri, &QPushButton::clicked, FGrid, &QTableWidget::clearSelection);
    resize(640, 420);
}

TFSGKKarekodHafizasi::~TFSGKKarekodHafizasi() = default;

void TFSGKKarekodHafizasi::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    try {
        TReceteService receteler;
        TStokService stoklar;
        FListe = TKarekodHafizasi::HafizaListesi(receteler, stoklar, FReceteId);
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
    FGrid->setRowCount(int(FListe.size()));
    for (int r = 0; r < FListe.size(); ++r) {
        FGrid->setItem(r, 0, Hucre(FListe.at(r).UrunAdi));
        FGrid->setItem(r, 1, Hucre(FListe.at(r).Karekod));
    }
    FGrid->setFocus();
}

QStringList TFSGKKarekodHafizasi::Secilenler() const
{
    QStringList r;
    for (int satir : SeciliSatirlar(FGrid))
        if (satir < FListe.size())
            r << FListe.at(satir).Karekod;
    return r;
}

void TFSGKKarekodHafizasi::AktarClick()
{
    const QStringList secilen = Secilenler();
    if (secilen.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Aktarılacak Karekod Seçiniz."));
        return;
    }
    FormResult()->SetValue(QStringLiteral("SelectedKarekodStr"), TKarekodHafizasi::SecilenlerMetni(secilen));
    FormResult()->SetResult(FormResultCode::Ok);
    close();
}

void TFSGKKarekodHafizasi::KopyalaClick()
{
    const QStringList secilen = Secilenler();
    if (secilen.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Karekod Seçiniz."));
        return;
    }
    Kopyala(secilen);
}

// --- TFSGKKarekodIslemleri ---------------------------------------------------------------

TFSGKKarekodIslemleri::TFSGKKarekodIslemleri(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("Karekod İşlemleri"));
    auto *kok = new QVBoxLayout(this);
    FUrunAdi = new QLabel(this);
    FUrunAdi->setObjectName(QStringLiteral("pnlUrunAdi"));
    FUrunAdi->setStyleSheet(QStringLiteral("background-color: #2f5d8a; color: white; font-weight: bold; padding: 4px;"));
    kok->addWidget(FUrunAdi);
    const QStringList basliklar{QStringLiteral("Barkod"), QStringLiteral("Seri No"), QStringLiteral("Parti No"),
                                QStringLiteral("Miad Tarihi")};
    FSekmeler = new QTabWidget(this);
    auto *eldeki = new QWidget(FSekmeler);
    auto *el = new QVBoxLayout(eldeki);
    FEldeki = YeniGrid(eldeki, basliklar, QStringLiteral("grdEldeki"));
    el->addWidget(FEldeki);
    auto *elAlt = new QHBoxLayout;
    QPushButton *ekle = Dugme(eldeki, elAlt, QStringLiteral("Seçilenleri Listeye Ekle"), QStringLiteral("btnListeyeEkle"));
    el->addLayout(elAlt);
    FSekmeler->addTab(eldeki, QStringLiteral("Eldeki Karekodlar"));
    auto *listelenen = new QWidget(FSekmeler);
    auto *ll = new QVBoxLayout(listelenen);
    FListelenen = YeniGrid(listelenen, basliklar, QStringLiteral("grdListelenen"));
    ll->addWidget(FListelenen);
    auto *lAlt = new QHBoxLayout;
    QPushButton *sil = Dugme(listelenen, lAlt, QStringLiteral("Satırı Sil"), QStringLiteral("btnSatirSil"));
    QPushButton *uygula = Dugme(listelenen, lAlt, QStringLiteral("Değişiklikleri Uygula"), QStringLiteral("btnUygula"));
    ll->addLayout(lAlt);
    FSekmeler->addTab(listelenen, QStringLiteral("Listelenen Karekodlar"));
    kok->addWidget(FSekmeler);
    auto *alt = new QHBoxLayout;
    QPushButton *kopyala = Dugme(this, alt, QStringLiteral("Karekodları Kopyala"), QStringLiteral("btnKopyala"));
    QPushButton *hepsi = Dugme(this, alt, QStringLiteral("Hepsini Seç"), QStringLiteral("btnHepsiniSec"));
    QPushButton *hicbiri = Dugme(this, alt, QStringLiteral("Seçilileri Kaldır"), QStringLiteral("btnSecimKaldir"));
    kok->addLayout(alt);
    connect(ekle, &QPushButton::clicked, this, [this] { ListeyeEkleClick(); });
    connect(uygula, &QPushButton::clicked, this, [this] { UygulaClick(); });
    connect(sil, &QPushButton::clicked, this, [this] { ListelenenSatirSil(); });
    connect(kopyala, &QPushButton::clicked, this, [this] { KopyalaClick(); });
    connect(hepsi, &QPushButton::clicked, this, [this] { AktifGrid()->selectAll(); });
    connect(hicbiri, &QPushButton::clicked, this, [this] { AktifGrid()->clearSelection(); });
    resize(720, 460);
}

TFSGKKarekodIslemleri::~TFSGKKarekodIslemleri() = default;

void TFSGKKarekodIslemleri::Doldur(QTableWidget *aGrid, const QList<TSeriMiadDto> &aSatirlar)
{
    aGrid->setRowCount(int(aSatirlar.size()));
    for (int r = 0; r < aSatirlar.size(); ++r) {
        const TSeriMiadDto &s = aSatirlar.at(r);
        aGrid->setItem(r, 0, Hucre(s.Barkod));
        aGrid->setItem(r, 1, Hucre(s.SeriNo));
        aGrid->setItem(r, 2, Hucre(s.PartiNo));
        auto *miad = Hucre(s.MiadTarihi.isValid() ? s.MiadTarihi.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        miad->setData(Qt::UserRole, TKarekodHafizasi::Karekod(s));
        aGrid->setItem(r, 3, miad);
    }
}

void TFSGKKarekodIslemleri::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    try {
        TStokService stoklar;
        QList<TSeriMiadDto> eldeki;
        for (const TSeriMiad *s : stoklar.GetEldekilerListByStokId(FStokId)) {
            TSeriMiadDto d;
            d.Barkod = s->Barkod();
            d.SeriNo = s->SeriNo();
            d.PartiNo = s->PartiNo();
            d.MiadTarihi = s->MiadTarihi();
            d.StokId = FStokId;
            eldeki << d;
        }
        Doldur(FEldeki, eldeki);
        Doldur(FListelenen,
               TKarekodHafizasi::ListelenenKarekodlar(FKarekodListStr, FStokId, TKarekodHafizasi::UrunBulucu(stoklar)));
        if (const TStok *s = stoklar.GetById(FStokId))
            FUrunAdi->setText(Tools::MakeTurkLettersUpperCase(s->UrunAdi()));
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

QTableWidget *TFSGKKarekodIslemleri::AktifGrid() const
{
    return FSekmeler->currentIndex() == 0 ? FEldeki : FListelenen;
}

QStringList TFSGKKarekodIslemleri::Kodlar(const QTableWidget *aGrid, bool aSadeceSecili)
{
    QStringList r;
    QList<int> satirlar;
    if (aSadeceSecili)
        satirlar = SeciliSatirlar(aGrid);
    else
        for (int i = 0; i < aGrid->rowCount(); ++i)
            satirlar << i;
    for (int i : satirlar)
        if (const QTableWidgetItem *h = aGrid->item(i, 3))
            r << h->data(Qt::UserRole).toString();
    return r;
}

void TFSGKKarekodIslemleri::ListeyeEkleClick()
{
    const QStringList secilen = Kodlar(AktifGrid(), true);
    if (secilen.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Karekod Seçiniz."));
        return;
    }
    FormResult()->SetValue(QStringLiteral("SelectedKarekodStr"), TKarekodHafizasi::SecilenlerMetni(secilen));
    FormResult()->SetValue(QStringLiteral("btnListeyeEkle"), true);
    FormResult()->SetResult(FormResultCode::Ok);
    close();
}

void TFSGKKarekodIslemleri::UygulaClick()
{
    FormResult()->SetValue(QStringLiteral("SelectedKarekodStr"), TKarekodHafizasi::SecilenlerMetni(Kodlar(FListelenen, false)));
    FormResult()->SetValue(QStringLiteral("btnListeyeEkle"), false);
    FormResult()->SetResult(FormResultCode::Ok);
    close();
}

void TFSGKKarekodIslemleri::KopyalaClick()
{
    const QStringList secilen = Kodlar(AktifGrid(), true);
    if (secilen.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Karekod Seçiniz."));
        return;
    }
    Kopyala(secilen);
}

void TFSGKKarekodIslemleri::ListelenenSatirSil()
{
    const int satir = FListelenen->currentRow();
    if (satir >= 0)
        FListelenen->removeRow(satir);
}
