/*
 * Collects products and patient conditions, has them checked for interactions and shows the answer
 * as an HTML page. The pick lists load their entries through the service when first opened, and
 * what is ticked in them goes into the request as ids. Products arrive from the opener's list, a
 * typed barcode or the selection window, and all of them pass through SatirEkle. FUrunler and the
 * rows of MasterGrid run in parallel, one entry per row in the same order, so an insertion or
 * removal must touch both. A query writes the service ids it found back into FUrunler and then
 * drops the products the service does not know.
 */
#include "druginfo/forms/FVademecumEtkilesim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "stock/StokService.h"
#include "ui/FRepoSecim.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// ---- the pick list ---------------------------------------------------------

TVademecumSecimKutusu::TVademecumSecimKutusu(const QString &aBosMetin, TYukleyici aYukleyici, QWidget *aParent)
    : QComboBox(aParent), FBosMetin(aBosMetin), FYukleyici(std::move(aYukleyici)), FModel(new QStandardItemModel(this))
{
    setModel(FModel);
    setMinimumWidth(160);
    // The closed box paints the ticked names itself, so a changed tick needs a repaint to show up
    // there.
    connect(FModel, &QStandardItemModel::itemChanged, this, [this] { update(); });
    // A click on an item toggles it and keeps the list open.
    view()->viewport()->installEventFilter(this);
    connect(view(), &QAbstractItemView::pressed, this, [this](const QModelIndex &aIndex) {
        if (QStandardItem *i = FModel->itemFromIndex(aIndex))
            i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

// Fills the list once, at its first opening, so a list that is not opened costs no request.
void TVademecumSecimKutusu::Yukle()
{
    if (FYuklendi || !FYukleyici)
        return;
    // Raised before the loader runs: a second call during the load returns at once instead of
    // adding the entries twice.
    FYuklendi = true;
    for (const auto &[id, ad] : FYukleyici()) {
        auto *i = new QStandardItem(ad);
        // The service's id travels with the item; SeciliIdler reads it back from the same role.
        i->setData(id, Qt::UserRole);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An explicit state is needed even for unticked entries, since an item without one is
        // drawn with no check box.
        i->setCheckState(Qt::Unchecked);
        FModel->appendRow(i);
    }
}

void TVademecumSecimKutusu::showPopup()
{
    Yukle();
    QComboBox::showPopup();
}

// Ids in the order of the list, not of the ticking. A list that has not been loaded has no rows
// and gives an empty result.
QList<int> TVademecumSecimKutusu::SeciliIdler() const
{
    QList<int> l;
    for (int r = 0; r < FModel->rowCount(); ++r)
        if (FModel->item(r)->checkState() == Qt::Checked)
            l << FModel->item(r)->data(Qt::UserRole).toInt();
    return l;
}

void TVademecumSecimKutusu::SetChecked(int aIndex, bool aChecked)
{
    // aIndex is a row, not a service id. A row outside the model gives null, so calling this
    // before the list is loaded changes nothing.
    if (QStandardItem *i = FModel->item(aIndex))
        i->setCheckState(aChecked ? Qt::Checked : Qt::Unchecked);
}

// Replaces the combo box's own painting, which would show the current item. Here the text is the
// ticked names joined with ", ", or the placeholder when there are none.
void TVademecumSecimKutusu::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionComboBox o;
    initStyleOption(&o);
    QStringList secili;
    for (int r = 0; r < FModel->rowCount(); ++r)
        if (FModel->item(r)->checkState() == Qt::Checked)
            secili << FModel->item(r)->text();
    o.currentText = secili.isEmpty() ? FBosMetin : secili.join(QStringLiteral(", "));
    // Frame and arrow come first, the text goes on top of them.
    p.drawComplexControl(QStyle::CC_ComboBox, o);
    p.drawControl(QStyle::CE_ComboBoxLabel, o);
}

// ---- the window ------------------------------------------------------------

namespace {

// The box starts disabled to match its group, which starts unticked; the group's toggled handler
// is connected too late to set that first state.
QCheckBox *kutu(const QString &aAd, const QString &aMetin, QWidget *aParent)
{
    auto *c = new QCheckBox(aMetin, aParent);
    c->setObjectName(aAd);
    c->setEnabled(false);
    return c;
}

// Turns a service list into the pairs the pick lists load. It works for any record type with the
// members Id and Adi.
template <class T>
QList<QPair<int, QString>> IdAd(const std::vector<T> &aListe)
{
    QList<QPair<int, QString>> l;
    for (const T &t : aListe)
        l.append({t.Id, t.Adi});
    return l;
}

} // namespace

TFVademecumEtkilesim::TFVademecumEtkilesim(QWidget *aOwner)
    : TFRepoKart(aOwner), FStokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("İlaç Etkileşim"));
    resize(1000, 720);
    NavBar()->hide();
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnDetail"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);

    QWidget *sayfa = tsGenel();
    auto *ana = new QVBoxLayout(sayfa);

    auto *secimler = new QHBoxLayout;
    // aKutu is a reference to the window's member pointer, so the call sets the member itself. The
    // loader is moved into the box and runs long after the constructor, so it may capture this but
    // no local of the constructor.
    auto secim = [&](TVademecumSecimKutusu *&aKutu, const char *aAd, const QString &aEtiket, const QString &aBos,
                     TVademecumSecimKutusu::TYukleyici aYukleyici) {
        aKutu = new TVademecumSecimKutusu(aBos, std::move(aYukleyici), sayfa);
        aKutu->setObjectName(QString::fromLatin1(aAd));
        auto *f = new QFormLayout;
        f->addRow(new QLabel(aEtiket, sayfa), aKutu);
        secimler->addLayout(f);
    };
    secim(cbxHastalik, "cbxHastalik", QStringLiteral("Hastalık"), QStringLiteral("Hiçbiri"), [this] {
        return Liste(QStringLiteral("Hastalıklar"), [](TVademecumService &s) { return IdAd(s.GetHastalikListesi()); });
    });
    secim(cbxBesin, "cbxBesin", QStringLiteral("Besin"), QStringLiteral("Hiçbiri"), [this] {
        return Liste(QStringLiteral("Besinler"), [](TVademecumService &s) { return IdAd(s.GetBesinListesi()); });
    });
    secim(cbxSemptom, "cbxSemptom", QStringLiteral("Semptom"), QStringLiteral("Hiçbiri"), [this] {
        return Liste(QStringLiteral("Semptomlar"), [](TVademecumService &s) { return IdAd(s.GetSemptomListesi()); });
    });
    secim(cbxOnem, "cbxOnem", QStringLiteral("Önem"), QStringLiteral("Hepsi"), [this] {
        return Liste(QStringLiteral("Önem Dereceleri"), [](TVademecumService &s) {
            // The colour list is optional; no answer becomes an empty pick list.
            return IdAd(s.GetRenkListesi().value_or(std::vector<TRenkJsonDto>()));
        });
    });
    ana->addLayout(secimler);

    gbxHastaOzellikleri = new QGroupBox(QStringLiteral("Hasta Özellikleri"), sayfa);
    gbxHastaOzellikleri->setObjectName(QStringLiteral("gbxHastaOzellikleri"));
    gbxHastaOzellikleri->setCheckable(true);
    // Making a group box checkable also ticks it, so the untick has to follow.
    gbxHastaOzellikleri->setChecked(false);
    auto *ozellik = new QHBoxLayout(gbxHastaOzellikleri);
    chkHamilelik = kutu(QStringLiteral("chkHamilelik"), QStringLiteral("Hamilelik"), gbxHastaOzellikleri);
    chkEmzirme = kutu(QStringLiteral("chkEmzirme"), QStringLiteral("Emzirme"), gbxHastaOzellikleri);
    chkSigara = kutu(QStringLiteral("chkSigara"), QStringLiteral("Sigara Alışkanlığı"), gbxHastaOzellikleri);
    chkLohusa = kutu(QStringLiteral("chkLohusa"), QStringLiteral("Lohusa Dönemi"), gbxHastaOzellikleri);
    chkTuz = kutu(QStringLiteral("chkTuz"), QStringLiteral("Tuz Diyeti"), gbxHastaOzellikleri);
    chkIlacBagimliligi = kutu(QStringLiteral("chkIlacBagimliligi"), QStringLiteral("İlaç Bağımlılığı"), gbxHastaOzellikleri);
    chkLens = kutu(QStringLiteral("chkLens"), QStringLiteral("Lens Kullanımı"), gbxHastaOzellikleri);
    for (QCheckBox *c : {chkHamilelik, chkEmzirme, chkSigara, chkLohusa, chkTuz, chkIlacBagimliligi, chkLens})
        ozellik->addWidget(c);
    // QGroupBox would disable its children itself; their states stay as they were.
    connect(gbxHastaOzellikleri, &QGroupBox::toggled, this, [this](bool aAcik) {
        for (QCheckBox *c : {chkHamilelik, chkEmzirme, chkSigara, chkLohusa, chkTuz, chkIlacBagimliligi, chkLens})
            c->setEnabled(aAcik);
    });
    ana->addWidget(gbxHastaOzellikleri);

    auto *urunSatiri = new QHBoxLayout;
    urunSatiri->addWidget(new QLabel(QStringLiteral("Ürün/Karekod"), sayfa));
    beUrun = new QLineEdit(sayfa);
    beUrun->setObjectName(QStringLiteral("beUrun"));
    QAction *sec = beUrun->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    sec->setToolTip(QStringLiteral("Ürün Seç (F4)"));
    connect(sec, &QAction::triggered, this, [this] { UrunSec(); });
    // Sends the key presses of the product field through eventFilter, which handles Enter and F4.
    beUrun->installEventFilter(this);
    urunSatiri->addWidget(beUrun, 1);
    btnSorgula = new QPushButton(QStringLiteral("Sorgula"), sayfa);
    btnSorgula->setObjectName(QStringLiteral("btnSorgula"));
    connect(btnSorgula, &QPushButton::clicked, this, [this] { EtkilesimSorgula(); });
    urunSatiri->addWidget(btnSorgula);
    ana->addLayout(urunSatiri);

    auto *alt = new QHBoxLayout;
    MasterGrid = new QTableWidget(0, 1, sayfa);
    MasterGrid->setObjectName(QStringLiteral("MasterGrid"));
    MasterGrid->setHorizontalHeaderLabels({QStringLiteral("Ürün Adı")});
    MasterGrid->horizontalHeader()->setStretchLastSection(true);
    // The names are for display only. The query reads FUrunler, so text typed here would have no
    // effect on it.
    MasterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MasterGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MasterGrid->setMaximumWidth(320);
    alt->addWidget(MasterGrid);
    auto *sonuc = new QGroupBox(QStringLiteral("SONUÇ"), sayfa);
    auto *sl = new QVBoxLayout(sonuc);
    // A profile of the window's own, without a storage name, which Qt keeps off the record: its
    // cookies and cache are not written to disk. The page uses it, so it has to outlive the page.
    FProfile = new QWebEngineProfile(this);
    FBrowser = new QWebEngineView(sonuc);
    FBrowser->setObjectName(QStringLiteral("EmbeddedWB"));
    FBrowser->setPage(new QWebEnginePage(FProfile, FBrowser));
    // loadFinished's success flag is dropped, so the signal tells that a load has ended, not that
    // it succeeded.
    connect(FBrowser, &QWebEngineView::loadFinished, this, [this] { emit SayfaYuklendi(); });
    sl->addWidget(FBrowser);
    alt->addWidget(sonuc, 1);
    ana->addLayout(alt, 1);
}

TFVademecumEtkilesim::~TFVademecumEtkilesim()
{
    // Takes the page down with the view while the profile still exists. Left to the automatic
    // deletion of children, the profile could go first, which Qt WebEngine does not allow.
    delete FBrowser;
}

// Runs one list request as a job and returns its result. aAl belongs to the job, where the
// service's waiting calls are allowed, so it should not touch widgets. A failure is shown as a
// message and yields an empty list.
QList<QPair<int, QString>> TFVademecumEtkilesim::Liste(const QString &aBaslik,
                                                       const std::function<QList<QPair<int, QString>>(TVademecumService &)> &aAl)
{
    QList<QPair<int, QString>> l;
    try {
        VademecumIsleri::IsteCalistir(aBaslik, [&](TVademecumService &aServis, kalmora::orm::ObjectManager &) { l = aAl(aServis); });
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Vademecum"), e.Message());
    }
    return l;
}

void TFVademecumEtkilesim::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    // The property holds the address of the opener's id list, or 0 for none. It is read only at
    // the first show, so the list must stay alive until then.
    if (const auto *idler = reinterpret_cast<const QList<int> *>(FSelectedStokIdListPointer))
        for (int id : *idler)
            UrunEkle(id);
    beUrun->setFocus();
}

void TFVademecumEtkilesim::SatirEkle(const VademecumIsleri::TEtkilesimUrunu &aUrun)
{
    // The service's id a check of this window found (the card was written
    // in the worker; the window's copy of it may be older).
    VademecumIsleri::TEtkilesimUrunu u = aUrun;
    // If product 7 is already listed with service id 4711, adding it again with id 0 gives the new
    // row 4711 as well. The first non-zero id wins. The product itself is not refused: it gets a
    // second row.
    for (const auto &r : FUrunler)
        if (u.VademecumId == 0 && r.StokId == u.StokId && r.VademecumId != 0)
            u.VademecumId = r.VademecumId;
    FUrunler << u;
    const int r = MasterGrid->rowCount();
    MasterGrid->insertRow(r);
    MasterGrid->setItem(r, 0, new QTableWidgetItem(u.UrunAdi));
}

void TFVademecumEtkilesim::UrunEkle(int aStokId)
{
    // An id without a stock card adds nothing and gives no message.
    if (const TStok *s = FStokService->GetStokById(aStokId))
        SatirEkle({s->Id(), s->VademecumId(), s->UrunAdi()});
}

bool TFVademecumEtkilesim::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == beUrun && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            beUrunEnter();
            // Returning true ends the key's journey here, so Enter does not also reach the field
            // or the window's own key handling.
            return true;
        }
        if (key == Qt::Key_F4) {
            UrunSec();
            return true;
        }
    }
    return TFRepoKart::eventFilter(aWatched, aEvent);
}

void TFVademecumEtkilesim::beUrunEnter()
{
    const QString barkod = TStokService::BarkodOku(beUrun->text().trimmed());
    // An empty barcode skips the lookup and is treated like one that was not found.
    const TStok *s = barkod.isEmpty() ? nullptr : FStokService->GetByBarkodWithFirst(barkod);
    if (!s) {
        // The rejected text stays visible but selected, so the next entry overwrites it. After a
        // hit the field is cleared and keeps the focus, ready for the next product.
        beUrun->selectAll();
        return;
    }
    SatirEkle({s->Id(), s->VademecumId(), s->UrunAdi()});
    beUrun->clear();
    beUrun->setFocus();
}

void TFVademecumEtkilesim::UrunSec()
{
    const auto s = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
    // Only the first selected product is taken; closing the selection without Ok adds nothing.
    if (s && s->Result() == FormResultCode::Ok && !s->SelectedItems().isEmpty())
        UrunEkle(s->SelectedItems().first());
}

QString TFVademecumEtkilesim::SeciliJson(const QList<int> &aIdler)
{
    return VademecumIsleri::IdJson(aIdler);
}

QString TFVademecumEtkilesim::HastaOzellikleriJson() const
{
    // An unticked group gives an empty string rather than an object full of false values. Ticks
    // left inside the disabled group are not sent.
    if (!gbxHastaOzellikleri->isChecked())
        return {};
    const QList<QPair<const char *, QCheckBox *>> uyeler = {
        {"pregnancy", chkHamilelik},     {"breastFeeding", chkEmzirme}, {"smokingHabit", chkSigara},
        {"postpartumPeriod", chkLohusa}, {"saltFreeDiet", chkTuz},      {"drugHabit", chkIlacBagimliligi},
        {"contactLensUsage", chkLens}};
    QStringList l;
    // All seven members are written, ticked or not. With only pregnancy ticked the text starts
    // {"pregnancy": true,"breastFeeding": false. The names are fixed and the values are bare
    // words, so nothing needs escaping.
    for (const auto &[ad, kutu] : uyeler)
        l << QStringLiteral("\"%1\": %2").arg(QString::fromLatin1(ad), kutu->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

void TFVademecumEtkilesim::EtkilesimSorgula()
{
    VademecumIsleri::TEtkilesimIstegi istek;
    // The request gets a copy of the list. The row numbers in the answer refer to this order, so
    // FUrunler must not change before they have been used.
    istek.Urunler = FUrunler;
    istek.HastaOzellikleri = HastaOzellikleriJson();
    istek.Hastaliklar = SeciliJson(cbxHastalik->SeciliIdler());
    istek.Besinler = SeciliJson(cbxBesin->SeciliIdler());
    istek.Semptomlar = SeciliJson(cbxSemptom->SeciliIdler());
    istek.Onemler = cbxOnem->SeciliIdler();
    // Keeps the button from starting a second query while this one runs.
    btnSorgula->setEnabled(false);
    const VademecumIsleri::TEtkilesimSonucu sonuc = VademecumIsleri::EtkilesimSorgula(istek);
    btnSorgula->setEnabled(true);
    // Must come before the removals below, while the positions still match the request. Stopping
    // at the shorter list covers an answer with fewer ids than products. SatirEkle later reuses
    // the ids stored here.
    for (qsizetype i = 0; i < FUrunler.size() && i < sonuc.VademecumIdler.size(); ++i)
        FUrunler[i].VademecumId = sonuc.VademecumIdler[i];
    // Unknown products leave the list, last row first.
    for (qsizetype k = sonuc.BilinmeyenSatirlar.size() - 1; k >= 0; --k) {
        // With rows 1 and 3 of five unknown, 3 goes first and 1 still names the right product. The
        // other way round, removing 1 would move the last product to position 3 and that one would
        // be removed. This relies on the rows being listed in ascending order.
        const int r = sonuc.BilinmeyenSatirlar[k];
        // The message reads the name from the entry, so it comes before the removal.
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("[%1] Adlı Ürün Vademecumda Bulunamadı.").arg(FUrunler[r].UrunAdi));
        FUrunler.removeAt(r);
        MasterGrid->removeRow(r);
    }
    FSonSayfa = sonuc.Html;
    // setHtml returns before the page is ready; SayfaYuklendi reports the end of the load.
    FBrowser->setHtml(sonuc.Html, QUrl(QStringLiteral("about:blank")));
}
