/*
 * Shows four read-only list windows about owed drugs and drug end dates, built on TFRepoHareket.
 * Each constructor binds the grid to an empty TGridModel through listeyiHazirla; columns and rows
 * are handed to that model together later, by doldur. Three windows depend on values their opener
 * sets after construction, so they fill themselves in showEvent, while the list of all owing
 * patients needs no input and is read in its constructor. Printing, copying and the context menus
 * read cells back by column number, so the order of the columns is a contract between the code
 * that fills a grid and the code that reads it.
 */
#include "prescription/forms/FBorcIlacListeleri.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "common/ToolsGS1.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Hasta.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "db/SeriBilgileriRaporu.h"
#include "prescription/BorcIlacService.h"
#include "prescription/HastaService.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/RecordActionLinks.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// A read-only list: the document buttons hidden, the bottom page too.
void listeyiHazirla(TFRepoHareket *aForm, TGridModel *aRows)
{
    // Buttons are looked up by name, and a name without an action is skipped.
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect"})
        if (QAction *a = aForm->Button(QString::fromLatin1(b)))
            a->setVisible(false);
    if (QWidget *alt = aForm->findChild<QWidget *>(QStringLiteral("pcAlt")))
        alt->hide();
    aForm->MasterGrid()->SetDataSource(aRows);
    kalmora::ui::TDevExpressGridProperties::Prepare(aForm->MasterGrid(), false, true, false, false, false, false, false,
                                                    true);
    aForm->MasterGrid()->SetDataOptions(false, false, false, false);
    aForm->MasterGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in viewport coordinates, so it is mapped through viewport()
    // and not through the grid itself; otherwise the menu would open shifted by the header.
    // popup() returns at once, and the menu's aboutToShow handlers run before it appears.
    QObject::connect(aForm->MasterGrid(), &QWidget::customContextMenuRequested, aForm, [aForm](const QPoint &aAt) {
        aForm->popOzel()->popup(aForm->MasterGrid()->viewport()->mapToGlobal(aAt));
    });
}

// Builds one read-only column. The caption goes through fromUtf8 because it can hold Turkish
// letters, which fromLatin1 would garble; field names are plain ASCII. A column with aGorunur
// false is not shown but stays in the model, so its value can still be read by index, as
// PublishContext does with the record ids.
TGridColumn sutun(const char *aAlan, const char *aBaslik, const QString &aBicim = {}, bool aGorunur = true)
{
    TGridColumn c = TGridColumn::Of(QString::fromLatin1(aAlan), QString::fromUtf8(aBaslik));
    c.ReadOnly = true;
    c.DisplayFormat = aBicim;
    c.Visible = aGorunur;
    return c;
}

// Replaces the model's columns and rows in one go. The field names are taken from aSutunlar in
// order and each row is a bare list of values, so value n of a row belongs to column n; adding or
// moving a column means changing the rows built by the caller in the same way. An empty row list
// still sets the columns, so the grid shows its captions.
void doldur(TGridModel *aRows, const QList<TGridColumn> &aSutunlar, const QList<QVariantList> &aSatirlar)
{
    QStringList alanlar;
    for (const TGridColumn &c : aSutunlar)
        alanlar << c.FieldName;
    aRows->Columns() = aSutunlar;
    aRows->Open(std::make_unique<kalmora::ui::TFixedRowSource>(alanlar, aSatirlar));
    aRows->LoadAll();
}

// Copies the grid's model into a data set for the report preview. It walks Columns() without
// looking at Visible, so hidden columns such as the ids reach the report too. Rows come in model
// order, and every field is declared as text.
TRaporVeriSeti veriSeti(const QString &aAd, TGridModel *aRows)
{
    QList<TRaporVeriAlani> alanlar;
    for (const TGridColumn &c : aRows->Columns())
        alanlar.append({c.FieldName, QMetaType::QString, 0});
    TRaporVeriSeti v{aAd, alanlar, {}};
    for (int r = 0; r < aRows->rowCount(); ++r) {
        QVariantList satir;
        for (int c = 0; c < aRows->Columns().size(); ++c)
            satir << aRows->Value(r, c);
        v.Satirlar << satir;
    }
    return v;
}

} // namespace

// --- owed products of a patient ------------------------------------------------------------

TFBorcluUrunler::TFBorcluUrunler(QWidget *aOwner)
    : TFRepoHareket(aOwner), FService(std::make_unique<TBorcIlacService>()), FRows(new TGridModel(this))
{
    setObjectName(QStringLiteral("FBorcluUrunler"));
    setWindowTitle(QStringLiteral("Borçlu Ürünler Durumu"));
    // This list has no document header, so the container two levels above the header page is
    // hidden, not just the page. The page must therefore have at least two ancestors.
    tsFisBilgileri()->parentWidget()->parentWidget()->hide();
    listeyiHazirla(this, FRows);
    Button(QStringLiteral("btnPrint"))->setText(QStringLiteral("Yazdır"));
    Button(QStringLiteral("btnPrint"))->setEnabled(PencereAraclari::RaporOnizlemeVar());
    const QList<QAction *> eylemler = RecordActionLinks::Link(popOzel(), PencereAraclari::UrunEylemleri());
    // Runs each time the menu is about to open, so the product actions work on the row focused at
    // that moment. PublishContext writes the row's ids first; without a product the actions are
    // greyed out. The action list is captured by value because the local variable is gone once the
    // constructor returns.
    connect(popOzel(), &QMenu::aboutToShow, this, [this, eylemler] {
        const bool urun = PublishContext();
        for (QAction *a : eylemler)
            a->setEnabled(urun);
    });
    resize(760, 480);
}

// FRows is a child of the window and is destroyed with the other children after this body.
// Detaching the grid first keeps it from holding a pointer to a model that is already deleted.
TFBorcluUrunler::~TFBorcluUrunler()
{
    MasterGrid()->SetDataSource(nullptr);
}

// The patient's id and name are properties set after construction, so the title and the rows have
// to wait until the window is shown.
void TFBorcluUrunler::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // exchange returns the old value while setting the flag: the first show gets false and goes
    // on, later shows get true and leave the loaded rows as they are.
    if (std::exchange(FAcildi, true))
        return;
    setWindowTitle(FInitialHastaAdi + QStringLiteral(", Hastasına Ait ") + QStringLiteral("Borçlu Ürünler Durumu"));
    RunUserAction(
        [this] {
            QList<QVariantList> satirlar;
            for (const TBorcluUrunlerDto &u : FService->GetBorcluUrunlerList(FInitialHastaID))
                satirlar.append({u.StokId, u.Barkod, u.UrunAdi, u.Miktar, u.Fiyat, u.Tutar});
            // StokId and Barkod are hidden but must stay at positions 0 and 1, where
            // PublishContext reads them.
            doldur(FRows,
                   {sutun("StokId", "StokId", {}, false), sutun("Barkod", "Barkod", {}, false),
                    sutun("UrunAdi", "Ürün Adı"), sutun("Miktar", "Çıkan", QStringLiteral(",0")),
                    sutun("Fiyat", "Ortalama Fiyat", QStringLiteral(",0.00")),
                    sutun("Tutar", "Tutar", QStringLiteral(",0.00"))},
                   satirlar);
        },
        this);
}

// The window title serves as the report heading, so the printout carries the patient's name that
// showEvent put there.
void TFBorcluUrunler::btnPrintClick()
{
    PencereAraclari::RaporOnizle(this, QList<TRaporVeriSeti>{veriSeti(QStringLiteral("Stok Bilgileri"), FRows)},
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFBorcluUrunler")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("BorcluUrunlerListesi")},
                                  {QStringLiteral("RaporBaslik"), windowTitle()}});
}

// Puts the focused product into the global context list, where the linked menu actions find it,
// and tells whether there was one. With no focused row, currentIndex().row() is -1, stokId becomes
// 0 and the context is left untouched.
bool TFBorcluUrunler::PublishContext()
{
    const int row = MasterGrid()->currentIndex().row();
    const int stokId = row >= 0 && FRows->Active() && row < FRows->rowCount() ? FRows->Value(row, 0).toInt() : 0;
    if (stokId < 1)
        return false;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId));
    context.SetValue(QStringLiteral("StokBarkod"), FRows->Value(row, 1).toString());
    return true;
}

// --- patients with owed drugs -----------------------------------------------------------------

TFBorcluHastalar::TFBorcluHastalar(QWidget *aOwner)
    : TFRepoHareket(aOwner), FService(std::make_unique<TBorcIlacService>()), FRows(new TGridModel(this))
{
    setObjectName(QStringLiteral("FBorcluHastalar"));
    setWindowTitle(QStringLiteral("Borçlu Hastalar Durumu"));
    tsFisBilgileri()->parentWidget()->parentWidget()->hide();
    listeyiHazirla(this, FRows);
    Button(QStringLiteral("btnPrint"))->setText(QStringLiteral("Yazdır"));
    Button(QStringLiteral("btnPrint"))->setEnabled(PencereAraclari::RaporOnizlemeVar());
    const QList<QAction *> eylemler = RecordActionLinks::Link(
        popOzel(), {QStringLiteral("actHastaTCNoCopy"), QStringLiteral("actHastaKart"), QStringLiteral("actHastaBorcIlac"),
                    QStringLiteral("actHastaIlac"), QStringLiteral("actHastaDoktor"), QStringLiteral("actHastaIlacBitim"),
                    QStringLiteral("actHastaAileFertleri")});
    // As in the product list, the focused patient is published just before the menu opens, and the
    // result decides whether the patient actions are enabled.
    connect(popOzel(), &QMenu::aboutToShow, this, [this, eylemler] {
        const bool hasta = PublishContext();
        for (QAction *a : eylemler)
            a->setEnabled(hasta);
    });
    // Read once: the list does not change while the window stays open.
    QList<QVariantList> satirlar;
    RunUserAction([&] {
        for (const TBorcluHastalarDto &h : FService->GetBorcluHastalarList())
            satirlar.append({h.HastaId, h.HastaIsmi, h.HastaTCNo, h.Miktar, h.Tutar, h.Gsm, h.Gsm2});
    });
    // Sorted by name, the value at index 1, with the locale's rules, so that Turkish letters fall
    // in their alphabetical place and not by character code. This has to happen before doldur,
    // which passes the rows on in the order given. Patients with equal names may come in either
    // order, since std::sort is not stable.
    std::sort(satirlar.begin(), satirlar.end(), [](const QVariantList &a, const QVariantList &b) {
        return QString::localeAwareCompare(a.at(1).toString(), b.at(1).toString()) < 0;
    });
    doldur(FRows,
           {sutun("HastaId", "HastaId", {}, false), sutun("HastaIsmi", "Hasta İsmi"), sutun("HastaTCNo", "TC Kimlik No"),
            sutun("Miktar", "Çıkan", QStringLiteral(",0")), sutun("Tutar", "Tutar", QStringLiteral(",0.00")),
            sutun("Gsm", "Cep Telefon 1"), sutun("Gsm2", "Cep Telefon 2")},
           satirlar);
    resize(860, 520);
}

// Detached for the same reason as in the product list: the model dies together with the window's
// children.
TFBorcluHastalar::~TFBorcluHastalar()
{
    MasterGrid()->SetDataSource(nullptr);
}

void TFBorcluHastalar::btnPrintClick()
{
    PencereAraclari::RaporOnizle(this, QList<TRaporVeriSeti>{veriSeti(QStringLiteral("Stok Bilgileri"), FRows)},
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFBorcluHastalar")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("BorcluHastalarListesi")}});
}

// Publishes the focused patient. Unlike the product list, it also writes when no patient is
// focused: ActiveHastaID becomes -1, so an earlier patient's id does not linger. The name and TC
// number are then not rewritten, so ActiveHastaID is the key that tells whether a patient is
// chosen.
bool TFBorcluHastalar::PublishContext()
{
    const int row = MasterGrid()->currentIndex().row();
    const int id = row >= 0 && FRows->Active() && row < FRows->rowCount() ? FRows->Value(row, 0).toInt() : -1;
    TBStringList &context = GlobalContextList();
    if (id >= 1) {
        context.SetValue(QStringLiteral("HastaTCNo"), FRows->Value(row, 2).toString());
        context.SetValue(QStringLiteral("HastaIsmi"), FRows->Value(row, 1).toString());
    }
    context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(id >= 1 ? id : -1));
    return id >= 1;
}

// --- the family's owed packs as codes ------------------------------------------------------------

TFSGKBorcIlac::TFSGKBorcIlac(QWidget *aOwner)
    : TFRepoHareket(aOwner), FBorcIlacService(std::make_unique<TBorcIlacService>()),
      FHastaService(std::make_unique<THastaService>()), FRows(new TGridModel(this)), FBaslik(new QLabel(tsFisBilgileri()))
{
    setObjectName(QStringLiteral("FSGKBorcIlac"));
    setWindowTitle(QStringLiteral("Borç İlaç Bilgisi"));
    listeyiHazirla(this, FRows);
    for (const char *b : {"btnSelectAll", "btnSelectNone", "btnPrint"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    FBaslik->setObjectName(QStringLiteral("lblHastaAdiSAdi"));
    FBaslik->setAlignment(Qt::AlignCenter);
    FBaslik->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: maroon; font-weight: bold; padding: 4px; }"));
    auto *ust = new QVBoxLayout(tsFisBilgileri());
    ust->addWidget(FBaslik);
    auto *durum = new QLabel(QStringLiteral("Space Tuşu ile çoklu seçim yapabilirsiniz."), tsFisBilgileri());
    durum->setObjectName(QStringLiteral("lblDurum"));
    ust->addWidget(durum);
    // Adds one copy command to both the toolbar and the context menu. AddButton creates the
    // action, and insertAction places it in front of the close button. The inner lambdas copy
    // aSecililer, as this helper no longer exists when the action is triggered.
    const auto eylem = [this](const char *aAd, const char *aBaslik, bool aSecililer) {
        QAction *a = AddButton(QString::fromLatin1(aAd), QString::fromUtf8(aBaslik), false);
        BarManager()->insertAction(Button(QStringLiteral("btnClose")), a);
        popOzel()->addAction(a);
        connect(a, &QAction::triggered, this, [this, aSecililer] {
            RunUserAction([this, aSecililer] { btnKarekodKopyalaClick(aSecililer); }, this);
        });
    };
    eylem("btnKarekodKopyala", "Karekod Kopyala", false);
    eylem("btnKarekodlariKopyala", "Karekodları Kopyala", true);
    resize(860, 520);
}

TFSGKBorcIlac::~TFSGKBorcIlac()
{
    MasterGrid()->SetDataSource(nullptr);
}

// Loads on the first show only, once the opener has set the patient's id and name.
void TFSGKBorcIlac::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (std::exchange(FAcildi, true))
        return;
    FBaslik->setText(FHastaAdiSAdi);
    RunUserAction([this] { Doldur(); }, this);
}

// Turns the owed documents of the patient and of the family into rows, one per identified pack,
// and replaces the grid's content.
void TFSGKBorcIlac::Doldur()
{
    QList<QVariantList> satirlar;
    // Appends the rows of one patient's document, or nothing when that patient has none. The name
    // shown is that of the document's own Cari, so a relative's lines carry the relative's name;
    // it stays blank if that record is not found.
    const auto belge = [&](int aHastaId) {
        TBorcIlac *fis = FBorcIlacService->GetBorcIlacByHasta(aHastaId);
        if (!fis)
            return;
        const THasta *sahibi = fis->Cari() ? FHastaService->GetById(fis->Cari()->Id()) : nullptr;
        const QString ad = sahibi ? sahibi->Adi() + QLatin1Char(' ') + sahibi->Soyadi() : QString();
        for (TStokHareket *h : fis->StokHareketleri().Items()) {
            const QString urun = h->Stok() ? h->Stok()->UrunAdi() : QString();
            // Counts the packs of this line that have a serial record. Each gets its own row with
            // a code and quantity 1, and what is left shares one row without a code. A line of 5
            // with 2 such records gives two rows of 1 and one row of 3.
            int serili = 0;
            for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
                const TSeriMiad *seri = s->SeriMiad();
                // A movement without a serial record is not counted, so its quantity stays in the
                // remainder row below.
                if (!seri)
                    continue;
                ++serili;
                // The expiry date goes in as six digits, so 9 March 2027 becomes 270309; an
                // invalid date is passed as an empty text.
                const QString kod = Tools::KarekodOlustur(
                    seri->Barkod(), seri->SeriNo(), seri->PartiNo(),
                    seri->MiadTarihi().isValid() ? seri->MiadTarihi().toString(QStringLiteral("yyMMdd")) : QString(),
                    QStringLiteral("-"));
                satirlar.append({sahibi ? FHastaID : 0, h->IslemTarihi(), ad, urun, kod, 1.0});
            }
            // With a quantity of 2 and 2 identified packs the remainder is 0 and no row is added;
            // the test also keeps out a negative remainder when there are more records than the
            // quantity.
            if (h->Miktar() - serili > 0)
                satirlar.append({sahibi ? FHastaID : 0, h->IslemTarihi(), ad, urun, QString(), h->Miktar() - serili});
        }
    };
    // An unset or unknown patient skips the reading, but doldur below still runs and shows an
    // empty grid with its captions.
    if (FHastaID >= 1) {
        if (const THasta *hasta = FHastaService->GetById(FHastaID)) {
            belge(FHastaID);
            // The patient's own document comes first. The id test keeps it from being listed a
            // second time if the family list contains the patient as well.
            for (const TCariSecimDto &fert : FHastaService->GetAileFertleri(hasta))
                if (fert.Id != FHastaID)
                    belge(fert.Id);
        }
    }
    doldur(FRows,
           {sutun("Id", "Id", {}, false), sutun("IslemTarihi", "İşlem Tarihi", QStringLiteral("dd.MM.yyyy")),
            sutun("Aciklama", "Hasta İsmi"), sutun("UrunAdi", "Ürün Adı"), sutun("Karekod", "Karekod"),
            sutun("Miktar", "Miktar", QStringLiteral(",0"))},
           satirlar);
}

// Copies codes as text, one per line. Column 4 is Karekod in the order set by Doldur. With
// aSecililer the marked rows are taken, otherwise just the focused one.
void TFSGKBorcIlac::btnKarekodKopyalaClick(bool aSecililer)
{
    QStringList kodlar;
    if (aSecililer) {
        for (int row : FRows->MarkedRows())
            kodlar << FRows->Value(row, 4).toString();
    } else if (const int row = MasterGrid()->currentIndex().row(); row >= 0 && row < FRows->rowCount()) {
        kodlar << FRows->Value(row, 4).toString();
    }
    // Remainder rows have no code and would leave blank lines: marked rows with codes A, none and
    // B give A and B on two lines.
    kodlar.removeAll(QString());
    const QString metin = kodlar.join(QStringLiteral("\r\n"));
    // With nothing to copy, the clipboard keeps what it held.
    if (!metin.trimmed().isEmpty())
        Tools::CopyToMemory(metin);
}

// --- drug end dates ------------------------------------------------------------------------------

TFRecIlacBitimListesi::TFRecIlacBitimListesi(QWidget *aOwner) : TFRepoHareket(aOwner), FRows(new TGridModel(this))
{
    setObjectName(QStringLiteral("FRecIlacBitimListesi"));
    setWindowTitle(QStringLiteral("İlaç Bitim Listesi"));
    listeyiHazirla(this, FRows);
    for (const char *b : {"btnSelectAll", "btnSelectNone"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    edtTCNo = new QLineEdit(tsFisBilgileri());
    edtTCNo->setObjectName(QStringLiteral("edtTCNo"));
    edtTCNo->setReadOnly(true);
    edtHastaAdi = new QLineEdit(tsFisBilgileri());
    edtHastaAdi->setObjectName(QStringLiteral("edtHastaAdi"));
    edtHastaAdi->setReadOnly(true);
    auto *ust = new QHBoxLayout(tsFisBilgileri());
    for (const auto &[etiket, alan] : {std::pair{QStringLiteral("TC Kimlik No"), edtTCNo},
                                       std::pair{QStringLiteral("Hasta Adı"), edtHastaAdi}}) {
        auto *l = new QLabel(etiket, tsFisBilgileri());
        // The buddy ties the label to its field for keyboard access and assistive tools.
        l->setBuddy(alan);
        ust->addWidget(l);
        ust->addWidget(alan, 1);
    }
    resize(860, 480);
}

// The grid lets go of the model before the window's children are destroyed.
TFRecIlacBitimListesi::~TFRecIlacBitimListesi()
{
    MasterGrid()->SetDataSource(nullptr);
}

// Takes the rows from an opener that knows this window only through its properties, where the
// list's address travels as a number. The cast cannot check the type, so the number must be the
// address of a live QList<TIlacBitimListesiDto>, or 0 for an empty list. The entries are copied,
// so the opener may drop its list after the call.
void TFRecIlacBitimListesi::SetIlacAktarimListPointer(quintptr aListe)
{
    IlacAktarimList.clear();
    if (const auto *l = reinterpret_cast<const QList<TIlacBitimListesiDto> *>(aListe))
        IlacAktarimList.assign(l->cbegin(), l->cend());
}

// The line edit itself holds the value; there is no separate member to keep in step.
QString TFRecIlacBitimListesi::TcNo() const
{
    return edtTCNo->text();
}

QString TFRecIlacBitimListesi::HastaAdi() const
{
    return edtHastaAdi->text();
}

void TFRecIlacBitimListesi::SetTcNo(const QString &aTc)
{
    edtTCNo->setText(aTc);
}

void TFRecIlacBitimListesi::SetHastaAdi(const QString &aAdi)
{
    edtHastaAdi->setText(aAdi);
}

// Has no first-show guard: every show event rebuilds the rows from IlacAktarimList. A list set
// while the window is hidden therefore appears at the next show, but one set while it is visible
// does not refresh the grid by itself.
void TFRecIlacBitimListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    QList<QVariantList> satirlar;
    // The values follow the order of the columns passed to doldur below.
    for (const TIlacBitimListesiDto &d : IlacAktarimList)
        satirlar.append({d.StokAdi, d.VerilecegiTarih, d.RecGirisTarihi, d.Miktar, d.KullanimDozu, d.RaporTeshis});
    doldur(FRows,
           {sutun("StokAdi", "İlaç Adı"), sutun("VerilecegiTarih", "Verilebileceği Tarih", QStringLiteral("dd.MM.yyyy")),
            sutun("RecGirisTarihi", "Rec. Giriş Tarihi", QStringLiteral("dd.MM.yyyy")),
            sutun("Miktar", "Miktar", QStringLiteral(",0")), sutun("KullanimDozu", "Kullanım Dozu"),
            sutun("RaporTeshis", "Rapor Teşhisi")},
           satirlar);
}
