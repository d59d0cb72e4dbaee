/*
 * Edits one sales invoice to a party: the controls mirror the service's entity, and the grid edits
 * its lines through a row source that saves after every posted or deleted row. Goster copies the
 * entity into the controls and Al copies them back; Kaydet runs Al, saves and shows what the save
 * changed, so an edit held only in a control reaches the database through it. FYukleniyor marks
 * filling by code, so that change handlers don't take it for typing, and Degistirilebilir stops
 * edits to a sent or cancelled invoice. NewEntity or LoadEntity has to run before the form is
 * shown or saved, since most methods use the entity without a null check.
 */
#include "edoc/forms/FResmiFatura.h"
#include "edoc/EBelgeGonderimi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/CariBase.h"
#include "data/ResmiFatura.h"
#include "data/ResmiFaturaHareket.h"
#include "db/SeriBilgileriRaporu.h"
#include "edoc/MukellefKontrolu.h"
#include "edoc/ResmiFaturaService.h"
#include "data/EczaneParametreleri.h"
#include "data/AppManager.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "invoice/CariBaseService.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <algorithm>
#include <utility>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Interaction.h"

namespace {
// Column numbers of the grid. The order has to match the field names given to the row source and
// the values Reopen puts in a row; cSayi is the column count. cMiktar to cFiyat must stay next to
// each other, because the preview tests for a change in that span.
enum { cAciklama, cMiktar, cKdvOrani, cFiyat, cKDVsizTutar, cTutar, cNotlar, cStokId, cTransientId, cSayi };
// Turkish figures with two decimals: 1234.5 gives "1.234,50".
QString Para(double aValue) { return QLocale(QLocale::Turkish).toString(aValue, 'f', 2); }
} // namespace

// The invoice's lines in the service: a posted row is computed and saved, a
// deleted one removed and saved.
class TResmiFaturaSatirKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    explicit TResmiFaturaSatirKaynagi(TFResmiFatura &aForm)
        : TMemoryRowSource(FieldsNamed({QStringLiteral("Aciklama"), QStringLiteral("Miktar"), QStringLiteral("KdvOrani"),
                                        QStringLiteral("Fiyat"), QStringLiteral("KDVsizTutar"), QStringLiteral("Tutar"),
                                        QStringLiteral("Notlar"), QStringLiteral("StokId"), QStringLiteral("TransientId")})),
          F(aForm)
    {
        // The two amounts are results of SatirHesapla and the two ids tie the row to its stock
        // item and its line, so none of them is typed.
        FFields[cKDVsizTutar].ReadOnly = FFields[cTutar].ReadOnly = FFields[cStokId].ReadOnly =
            FFields[cTransientId].ReadOnly = true;
    }
    // Refills the rows from the lines the service holds in memory, without reading the database
    // here. The values must stand in the order of the column enum.
    void Reopen(int) override
    {
        FRows.clear();
        FRead = false;
        for (const TResmiFaturaHareketDto &h : F.Service().GetResmiFaturaHareketleri())
            FRows << QVariantList{h.Aciklama, h.Miktar, h.KdvOrani, h.Fiyat, h.KDVsizTutar, h.Tutar, h.Notlar, h.StokId,
                                  h.TransientId};
    }
    // Turns the typed row into a line, lets the service work out its amounts, adds or updates it
    // and saves the whole invoice. The returned values carry the id and amounts the service filled
    // in, so the grid shows what was stored. A quantity of 0 throws before anything is changed.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        QVariantList v = aValues;
        // Fills a short row up to the full column count, so that the writes by index below stay in
        // range.
        v.resize(cSayi);
        if (v.value(cMiktar).toDouble() == 0)
            throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
        TResmiFaturaHareketDto d(v.value(cTransientId).toString(), v.value(cAciklama).toString(),
                                 v.value(cMiktar).toDouble(), v.value(cKdvOrani).toDouble(), v.value(cFiyat).toDouble(),
                                 0, 0, v.value(cNotlar).toString());
        // Without a stock item the line carries -1; an empty or 0 cell becomes -1 too.
        d.StokId = v.value(cStokId).toInt() > 0 ? v.value(cStokId).toInt() : -1;
        F.Service().SatirHesapla(d);
        F.Service().AddUpdateFaturaHareketi(d);
        // The preview has become a real line. With the marker left set, the grid's return to
        // browsing would be taken for a cancel and OnizlemeyiGeriAl would undo the line just
        // posted.
        F.FOnizlemeSatiri.clear();
        v[cTransientId] = d.TransientId;
        v[cKDVsizTutar] = d.KDVsizTutar;
        v[cTutar] = d.Tutar;
        FRows[aRow] = v;
        F.Kaydet();
        return v;
    }
    // The line is found by the transient id in the row, so the id has to be read before the row is
    // dropped. The invoice is saved at once, as in Post.
    void Delete(int aRow) override
    {
        F.Service().DeleteFaturaHareketiByTransientId(FRows.value(aRow).value(cTransientId).toString());
        FRows.removeAt(aRow);
        F.Kaydet();
    }

private:
    // Not owned: the source works on this form's service and must not be used after the form is
    // gone.
    TFResmiFatura &F;
};

// Builds the controls and connects them, but opens no invoice: the service has no entity until
// NewEntity or LoadEntity is called.
TFResmiFatura::TFResmiFatura(QWidget *aOwner)
    : TFRepoHareket(aOwner), FService(std::make_unique<TResmiFaturaService>()),
      FSatirlar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FResmiFatura"));
    setWindowTitle(QStringLiteral("Satış / Şahıs Faturası"));
    // Buttons of the base form that are not offered here; one the base doesn't have is skipped.
    for (const char *b : {"btnCancel", "btnSelectAll", "btnSelectNone", "btnPrint"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    FbtnIptal = AddButton(QStringLiteral("btnIptal"), QStringLiteral("Fatura İptal"));
    FbtnFaturaYazdir = AddButton(QStringLiteral("btnFaturaYazdir"), QStringLiteral("Fatura Basım"));
    FbtnFaturaYazdir->setShortcut(Qt::Key_F7);
    FbtnFaturaYazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
    FbtnEArsivGiris = AddButton(QStringLiteral("btnEArsivGiris"), QStringLiteral("E-Arşiv Portal"));
    ConnectButton(FbtnIptal, [this] { btnIptalClick(); });
    ConnectButton(FbtnFaturaYazdir, [this] { btnFaturaYazdirClick(); });
    ConnectButton(FbtnEArsivGiris, [this] { btnEArsivGirisClick(); });

    QWidget *ust = tsFisBilgileri();
    auto *g = new QGridLayout(ust);
    // Places a label and its field as a pair: pair c takes grid columns 2c and 2c+1. The pair at c
    // = 2 uses columns 4 and 5, which is why the invoice number is added by hand at column 6. A
    // width of 3 at c = 0 covers columns 1 to 3.
    auto satir = [&](int r, int c, const QString &aEtiket, QWidget *w, int aGenislik = 1) {
        g->addWidget(new QLabel(aEtiket, ust), r, c * 2);
        g->addWidget(w, r, c * 2 + 1, 1, aGenislik);
    };
    auto metin = [&](const char *aAd) {
        auto *e = new QLineEdit(ust);
        e->setObjectName(QString::fromLatin1(aAd));
        return e;
    };
    sbeCari = new TNorvik_cxSearchButtonEdit(ust);
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    edtSeriNo = metin("edtSeriNo");
    sedFaturaNo = new QSpinBox(ust);
    sedFaturaNo->setObjectName(QStringLiteral("sedFaturaNo"));
    // A spin box stops at 99 unless told otherwise, and it clamps what it is given. Al writes the
    // shown number back to the invoice, so the range has to cover the numbers in use.
    sedFaturaNo->setRange(0, 999999999);
    dedTarih = new TNorvik_cxDateEdit(ust);
    dedTarih->setObjectName(QStringLiteral("dedTarih"));
    edtAdres1 = metin("edtAdres1");
    edtAdres2 = metin("edtAdres2");
    edtIlce = metin("edtIlce");
    edtSehir = metin("edtSehir");
    edtVergiDairesi = metin("edtVergiDairesi");
    edtVergiNumarasi = metin("edtVergiNumarasi");
    cbxKdvDurumu = new QComboBox(ust);
    cbxKdvDurumu->setObjectName(QStringLiteral("cbxKdvDurumu"));
    // The position is cast to TKdvDurumu and back, so the items must keep the order of that enum.
    cbxKdvDurumu->addItems({QStringLiteral("Dahil"), QStringLiteral("Hariç")});
    satir(0, 0, QStringLiteral("Hesap Ünv."), sbeCari, 3);
    satir(0, 2, QStringLiteral("Fatura No"), edtSeriNo);
    g->addWidget(sedFaturaNo, 0, 6);
    satir(1, 0, QStringLiteral("Adresi"), edtAdres1, 3);
    satir(1, 2, QStringLiteral("Tarih "), dedTarih);
    satir(2, 0, QStringLiteral("Adresi"), edtAdres2, 3);
    satir(2, 2, QStringLiteral("KDV Durumu"), cbxKdvDurumu);
    satir(3, 0, QStringLiteral("İlçe / Şehir"), edtIlce);
    g->addWidget(edtSehir, 3, 2, 1, 2);
    satir(4, 0, QStringLiteral("Vergi Dairesi"), edtVergiDairesi);
    satir(4, 1, QStringLiteral("Vergi No"), edtVergiNumarasi);
    gbxEBelge = new QGroupBox(QStringLiteral("e-Belge"), ust);
    gbxEBelge->setObjectName(QStringLiteral("gbxEBelge"));
    auto *eb = new QFormLayout(gbxEBelge);
    cbxEBelgeTipi = new QComboBox(gbxEBelge);
    cbxEBelgeTipi->setObjectName(QStringLiteral("cbxEBelgeTipi"));
    // The position is cast to TEBelgeTipi in Al, so a new type has to be added at the place its
    // enum value gives.
    cbxEBelgeTipi->addItems({QStringLiteral("e-Arşiv"), QStringLiteral("e-Fatura"),
                             QStringLiteral("e-Arşiv İnternet Faturası"), QStringLiteral("Diğer")});
    cbxEBelgeGonderimSekli = new QComboBox(gbxEBelge);
    cbxEBelgeGonderimSekli->setObjectName(QStringLiteral("cbxEBelgeGonderimSekli"));
    // In the order of TEBelgeGonderimSekli, for the same cast.
    cbxEBelgeGonderimSekli->addItems({QStringLiteral("Kağıt"), QStringLiteral("Elektronik")});
    edtEMail = new QLineEdit(gbxEBelge);
    edtEMail->setObjectName(QStringLiteral("edtEMail"));
    eb->addRow(QStringLiteral("e-Belge Tipi"), cbxEBelgeTipi);
    eb->addRow(QStringLiteral("Gönderim Şekli"), cbxEBelgeGonderimSekli);
    eb->addRow(QStringLiteral("Mail"), edtEMail);
    g->addWidget(gbxEBelge, 1, 7, 4, 2);
    pnlOnaylanmis = new QLabel(QStringLiteral("GIB Tarafından Onaylanmış Fatura (DEĞİŞTİRİLEMEZ)"), ust);
    pnlOnaylanmis->setObjectName(QStringLiteral("pnlOnaylanmis"));
    pnlOnaylanmis->setVisible(false);
    g->addWidget(pnlOnaylanmis, 5, 0, 1, 9);

    QWidget *alt = tsAltToplamlar();
    auto *a = new QGridLayout(alt);
    auto tutar = [&](const char *aAd) {
        auto *e = new QLineEdit(alt);
        e->setObjectName(QString::fromLatin1(aAd));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    auto iskonto = [&](const char *aAd) {
        auto *s = new QDoubleSpinBox(alt);
        s->setObjectName(QString::fromLatin1(aAd));
        s->setRange(0, 100);
        s->setDecimals(2);
        return s;
    };
    // Discounts are percentages, held between 0 and 100 with two decimals; the amounts beside them
    // are only shown.
    sedIsk1 = iskonto("sedIsk1");
    sedIsk2 = iskonto("sedIsk2");
    cedIskTutar1 = tutar("cedIskTutar1");
    cedIskTutar2 = tutar("cedIskTutar2");
    cedIskTutar1->setEnabled(false);
    cedIskTutar2->setEnabled(false);
    cedToplam = tutar("cedToplam");
    cedNetTutar = tutar("cedNetTutar");
    cedKdvTutar = tutar("cedKdvTutar");
    memoNotlar = new QPlainTextEdit(alt);
    memoNotlar->setObjectName(QStringLiteral("memoNotlar"));
    auto *not_ = new QGroupBox(QStringLiteral("Fatura Notu"), alt);
    (new QVBoxLayout(not_))->addWidget(memoNotlar);
    a->addWidget(not_, 0, 0, 3, 1);
    a->addWidget(new QLabel(QStringLiteral("1.İsk. %"), alt), 0, 1);
    a->addWidget(sedIsk1, 0, 2);
    a->addWidget(cedIskTutar1, 0, 3);
    a->addWidget(new QLabel(QStringLiteral("2.İsk. %"), alt), 1, 1);
    a->addWidget(sedIsk2, 1, 2);
    a->addWidget(cedIskTutar2, 1, 3);
    a->addWidget(new QLabel(QStringLiteral("Toplam"), alt), 0, 4);
    a->addWidget(cedToplam, 0, 5);
    a->addWidget(new QLabel(QStringLiteral("KDV Tutarı"), alt), 1, 4);
    a->addWidget(cedKdvTutar, 1, 5);
    a->addWidget(new QLabel(QStringLiteral("Net Toplam"), alt), 2, 4);
    a->addWidget(cedNetTutar, 2, 5);

    // Lines are typed, changed and deleted in the grid.
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, true, true);
    // The provider is built on the object manager of FService, so it has to be detached before the
    // service is destroyed; the destructor does that.
    sbeCari->SetProvider(THastaCariDoktorKurumSearchButtonProvider::KendiServisiyle(FService->ObjectManager(), csgHasta));

    // Also raised when code shows a party, so ShowItemId is called with FYukleniyor set wherever
    // the invoice's own address must not be overwritten.
    connect(sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, UserAction([this] { CariDegisti(); }));
    // Asked once the number is typed to its end, not per keystroke.
    connect(edtVergiNumarasi, &QLineEdit::textEdited, this, [this](const QString &aMetin) {
        if (MukellefKontrolu::NumaraTamam(aMetin))
            RunUserAction([this, aMetin] { MukellefKontrol(aMetin); });
    });
    // The activated signal comes from the user's choice only, not from setCurrentIndex in Goster.
    connect(cbxKdvDurumu, &QComboBox::activated, this, UserAction([this] {
                if (FYukleniyor || !Degistirilebilir())
                    return;
                // FisiHesapla works from the entity and not from the controls, so the new value is
                // stored there first. Nothing is saved yet.
                FService->Entity()->SetKdvDurumu(TKdvDurumu(cbxKdvDurumu->currentIndex()));
                FService->FisiHesapla();
                Toplamlar();
            }));
    // Both discounts share one handler, and the captured box tells which rate to set. The totals
    // follow when the typing is finished, not at each digit.
    for (QDoubleSpinBox *s : {sedIsk1, sedIsk2})
        connect(s, &QDoubleSpinBox::editingFinished, this, UserAction([this, s] {
                    if (FYukleniyor || !Degistirilebilir())
                        return;
                    if (s == sedIsk1)
                        FService->Entity()->SetIskontoOrani1(s->value());
                    else
                        FService->Entity()->SetIskontoOrani2(s->value());
                    FService->FisiHesapla();
                    Toplamlar();
                }));
    // The line's amounts and the invoice's totals follow what is typed.
    connect(FSatirlar, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &aFrom, const QModelIndex &aTo) {
        // Reacts only to the row being edited and to a change that touches cMiktar to cFiyat (1 to
        // 3). A change in cNotlar (6) starts after 3 and one in cAciklama (0) ends before 1, so
        // both are passed over; a whole row, 0 to 8, is taken. FOnizleniyor keeps out the values
        // SatirOnizle itself writes, which would call it again.
        if (FOnizleniyor || !FSatirlar->IsEditing() || aFrom.row() != FSatirlar->EditRow() || aFrom.column() > cFiyat
            || aTo.column() < cMiktar)
            return;
        RunUserAction([this, row = aFrom.row()] { SatirOnizle(row); });
    });
    // Post clears the marker, so browsing with the marker still set means the edit was given up
    // and its preview has to leave the totals.
    connect(FSatirlar, &kalmora::ui::TGridModel::StateChanged, this, [this](kalmora::ui::TDataSetState aState) {
        if (aState == kalmora::ui::TDataSetState::dsBrowse && !FOnizlemeSatiri.isEmpty())
            RunUserAction([this] { OnizlemeyiGeriAl(); });
    });
    // The sending form applies to an e-archive invoice only, and the mail to one sent
    // electronically. The mail depends on both boxes, so each handler tests the other box as well.
    connect(cbxEBelgeTipi, &QComboBox::currentIndexChanged, this, [this](int i) {
        cbxEBelgeGonderimSekli->setVisible(i == ebtEArsiv);
        edtEMail->setVisible(i == ebtEArsiv && cbxEBelgeGonderimSekli->currentIndex() == bgsElektronik);
    });
    connect(cbxEBelgeGonderimSekli, &QComboBox::currentIndexChanged, this, [this](int i) {
        edtEMail->setVisible(cbxEBelgeTipi->currentIndex() == ebtEArsiv && i == bgsElektronik);
    });
}

// The grid and the search box are child widgets and are destroyed after this form's members. They
// are cut off here, while the service and its objects still exist.
TFResmiFatura::~TFResmiFatura()
{
    MasterGrid()->SetDataSource(nullptr);
    sbeCari->SetProvider(nullptr);
}

// Takes over the list of lines to be added to the invoice; the opener must not delete it
// afterwards. The number is cast without a check, so it has to be the address of a
// TResmiFaturaHareketDtoList on the heap. With 0 no lines wait.
void TFResmiFatura::SetListePointer(quintptr aPointer) noexcept
{
    FAcanSatirlar.reset(reinterpret_cast<TResmiFaturaHareketDtoList *>(aPointer));
}

// Asked before the form changes the entity. It is false without an invoice, for a sent one and for
// a cancelled one.
bool TFResmiFatura::Degistirilebilir() const
{
    const TResmiFatura *f = FService->Entity();
    // A sent invoice is read-only whether an integrator is in use or not.
    return f && !f->EBelgeGonderildi() && !f->IsIptal();
}

// Starts an unsaved invoice with the present date and time and the next number.
void TFResmiFatura::NewEntity()
{
    FService->New(rftipSahis, rfktipHepsi);
    TResmiFatura *f = FService->Entity();
    f->SetTarih(QDateTime(QDate::currentDate(), QTime::currentTime()));
    QString seri;
    // GetFaturaNo returns the number and fills in the series that belongs to it, so the series can
    // be set only after this call.
    f->SetNo(FService->GetFaturaNo(seri, true));
    f->SetSeriNo(seri);
    Goster();
    SatirlariYukle();
    // Comes last, because filling the controls could itself count as a change.
    InputControlManager()->SetModified(false);
}

// An id below 1 means a new invoice, so an opener may pass 0.
void TFResmiFatura::LoadEntity(int aId)
{
    if (aId < 1) {
        NewEntity();
        return;
    }
    FService->Load(aId);
    if (!FService->Entity())
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    Goster();
    SatirlariYukle();
    InputControlManager()->SetModified(false);
}

// The work that needs the opener's properties waits for the first showing, when the invoice and
// the chosen party are known.
void TFResmiFatura::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    // Set before the work starts, so that another show event, even one during a question asked
    // below, doesn't repeat it.
    FGosterildi = true;
    RunUserAction([this] {
        // The form has two faces: with an integrator it shows the e-document group and locks the
        // number, without one it offers the portal button.
        const bool entegrator = EBelgePencereAraclari::EntegratorTipi() != efktKullanilmayacak;
        gbxEBelge->setVisible(entegrator);
        FbtnEArsivGiris->setVisible(!entegrator);
        // The integrator numbers the document; paper series are typed without one.
        edtSeriNo->setEnabled(!entegrator && Degistirilebilir());
        sedFaturaNo->setEnabled(!entegrator && Degistirilebilir());
        // The opener's party is used only where the invoice has none yet; a loaded invoice keeps
        // its own.
        if (FSelectedCariID > 0 && FService->Entity() && !FService->Entity()->Cari()) {
            if (FService->FindCariBaseByID(FSelectedCariID)) {
                // Keeps the search box's change signal from running CariAta, which is then called
                // once by hand. The flag must be down again before that call, as CariAta does
                // nothing while it is set.
                FYukleniyor = true;
                sbeCari->ShowItemId(FSelectedCariID);
                FYukleniyor = false;
                CariAta(FSelectedCariID);
            }
        }
        // Without a party the lines wait for the one the user chooses.
        if (FService->Entity() && FService->Entity()->Cari())
            AcanSatirlariEkle();
    });
}

// Copies the entity to the controls, then brings the states and totals in line. The entity must
// not be null.
void TFResmiFatura::Goster()
{
    // Without this, showing the party would run CariAta and replace the address stored in the
    // invoice with the party's present one.
    FYukleniyor = true;
    const TResmiFatura *f = FService->Entity();
    if (f->Cari())
        sbeCari->ShowItemId(f->Cari()->Id());
    edtSeriNo->setText(f->SeriNo());
    sedFaturaNo->setValue(f->No());
    dedTarih->SetDate(f->Tarih().date());
    edtAdres1->setText(f->Adres1());
    edtAdres2->setText(f->Adres2());
    edtIlce->setText(f->Ilce());
    edtSehir->setText(f->Sehir());
    edtVergiDairesi->setText(f->VergiDairesi());
    edtVergiNumarasi->setText(f->VergiNumarasi());
    cbxKdvDurumu->setCurrentIndex(int(f->KdvDurumu()));
    cbxEBelgeTipi->setCurrentIndex(int(f->EBelgeTipi()));
    cbxEBelgeGonderimSekli->setCurrentIndex(int(f->EBelgeGonderimSekli()));
    sedIsk1->setValue(f->IskontoOrani1());
    sedIsk2->setValue(f->IskontoOrani2());
    // The notes are kept as UTF-8 bytes; Al encodes them the same way.
    memoNotlar->setPlainText(QString::fromUtf8(f->Notlar()));
    FYukleniyor = false;
    Durumlar();
    Toplamlar();
}

// Sets what may be edited and what the status panel says from the entity's state. Kaydet calls it
// again because the first save gives the invoice an id, which opens the delete button.
void TFResmiFatura::Durumlar()
{
    const TResmiFatura *f = FService->Entity();
    const bool acik = Degistirilebilir();
    for (QWidget *w : {tsFisBilgileri(), static_cast<QWidget *>(MasterGrid()), tsAltToplamlar()})
        w->setEnabled(acik);
    pnlOnaylanmis->setEnabled(true);
    if (QAction *sil = Button(QStringLiteral("btnDelete")))
        sil->setEnabled(acik && f->Id() > 0);
    // The rejection code depends on the integrator, as btnIptalClick shows: 9988 for one and 6 for
    // the others. Either is accepted here, without asking which integrator is in use.
    const bool red = f->EBelgeDurumKodu() == 9988 || f->EBelgeDurumKodu() == 6;
    FbtnIptal->setVisible(f->EBelgeGonderildi());
    FbtnIptal->setEnabled(f->EBelgeGonderildi() && !f->IsIptal());
    pnlOnaylanmis->setVisible(f->EBelgeGonderildi() || f->IsIptal());
    // Back to the plain look first, since the same panel may still be red from the invoice shown
    // before. A cancel made here is tested before a rejection, so its text wins when both hold.
    pnlOnaylanmis->setStyleSheet(QString());
    pnlOnaylanmis->setText(QStringLiteral("GIB Tarafından Onaylanmış Fatura (DEĞİŞTİRİLEMEZ)"));
    if (f->IsIptal()) {
        pnlOnaylanmis->setText(QStringLiteral("İptal Edilmiş Fatura (DEĞİŞTİRİLEMEZ)"));
        pnlOnaylanmis->setStyleSheet(QStringLiteral("color: red;"));
    } else if (f->EBelgeGonderildi() && red) {
        pnlOnaylanmis->setText(QStringLiteral("GIB tarafından İptal Edilmiş Fatura (DEĞİŞTİRİLEMEZ)"));
        pnlOnaylanmis->setStyleSheet(QStringLiteral("color: red;"));
    }
}

// Copies the controls to the entity before a save. For a sent or cancelled invoice it does
// nothing, so the stored document is not altered by what the controls show.
void TFResmiFatura::Al()
{
    TResmiFatura *f = FService->Entity();
    if (!Degistirilebilir())
        return;
    f->SetSeriNo(edtSeriNo->text().trimmed());
    f->SetNo(sedFaturaNo->value());
    // The control holds a day only; the time of day is kept from the entity. An invoice of 14:30
    // moved to another day stays at 14:30.
    f->SetTarih(QDateTime(dedTarih->Date(), f->Tarih().time()));
    f->SetAdres1(edtAdres1->text());
    f->SetAdres2(edtAdres2->text());
    f->SetIlce(edtIlce->text());
    f->SetSehir(edtSehir->text());
    f->SetVergiDairesi(edtVergiDairesi->text());
    f->SetVergiNumarasi(edtVergiNumarasi->text());
    f->SetKdvDurumu(TKdvDurumu(cbxKdvDurumu->currentIndex()));
    f->SetEBelgeTipi(TEBelgeTipi(cbxEBelgeTipi->currentIndex()));
    f->SetEBelgeGonderimSekli(TEBelgeGonderimSekli(cbxEBelgeGonderimSekli->currentIndex()));
    f->SetIskontoOrani1(sedIsk1->value());
    f->SetIskontoOrani2(sedIsk2->value());
    f->SetNotlar(memoNotlar->toPlainText().toUtf8());
    // The party is fetched again by its id, so that the entity refers to the service's own object
    // and not to the search box's. With nothing chosen, the invoice's party is left alone.
    if (auto *c = dynamic_cast<TCariBase *>(sbeCari->CurrentItemObject()))
        f->SetCari(FService->FindCariBaseByID(c->Id()));
}

void TFResmiFatura::CariDegisti()
{
    CariAta(sbeCari->CurrentItemId());
}

// Makes the party the invoice's buyer and takes over its tax and address data. An id below 1 or an
// unknown one changes nothing, so clearing the search box doesn't remove the party.
void TFResmiFatura::CariAta(int id)
{
    if (FYukleniyor || !Degistirilebilir())
        return;
    TCariBase *c = id > 0 ? FService->FindCariBaseByID(id) : nullptr;
    if (!c)
        return;
    TResmiFatura *f = FService->Entity();
    // Has to come before GetEFaturaAliciDto, which is given no party and so works from the one set
    // in the invoice.
    f->SetCari(c);
    const TUblAliciDto a = FService->GetEFaturaAliciDto();
    FYukleniyor = true;
    edtVergiDairesi->setText(a.TaxScheme);
    edtVergiNumarasi->setText(a.VknTc);
    edtAdres1->setText(a.StreetName);
    edtAdres2->clear();
    edtIlce->setText(a.CitySubdivisionName);
    edtSehir->setText(a.CityName);
    FYukleniyor = false;
    // Only after the fields are filled: adding the lines saves the invoice, and Al reads the
    // address from the controls.
    AcanSatirlariEkle();
    MukellefKontrol(edtVergiNumarasi->text());
}

// Finds out whether the buyer is an e-invoice user and sets the document type to match. The
// integrator is asked only while the party isn't marked as a user yet; a positive answer is stored
// with the party, so the next invoice needs no query.
void TFResmiFatura::MukellefKontrol(const QString &aVergiNo)
{
    TCariBase *c = FService->Entity() ? FService->Entity()->Cari() : nullptr;
    const TEFaturaKullanimTipi tip = EBelgePencereAraclari::EntegratorTipi();
    // Gerekli has to refuse a missing party, since c is used without a check from here on.
    if (!MukellefKontrolu::Gerekli(c, tip) || !Degistirilebilir())
        return;
    const QString baslik = tip == efktDigitalPlanet ? QStringLiteral("Uyarı") : QStringLiteral("e-Finans Uyarı");
    if (!c->EFaturaKullanicisi()) {
        if (aVergiNo.trimmed().isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Vergi Kimlik Numarası Boş Olamaz"));
            return;
        }
        TMukellefSonucu sonuc;
        // When the integrator can't be reached the message is shown and the type box stays open,
        // so the user can still choose.
        try {
            EBelgePencereAraclari::EntegratordeCalistir(windowTitle(), [&](IEBelgeEntegratoru &e) {
                sonuc = MukellefSorgula(e, aVergiNo.trimmed());
            });
        } catch (const Exception &e) {
            Tools::MessageDialog(tip == efktDigitalPlanet ? QStringLiteral("Uyarı") : QStringLiteral("e-Finans Hata"),
                                 e.Message());
            return;
        }
        if (!sonuc.Basarili)
            Tools::MessageDialog(baslik, sonuc.Aciklama);
        else if (sonuc.Mevcut)
            MukellefKontrolu::KullaniciKaydet(FService->ObjectManager(), *c, sonuc);
    }
    // Asked again because KullaniciKaydet may just have marked the party. The choice is made in
    // the control and reaches the entity with the next Al.
    if (c->EFaturaKullanicisi())
        cbxEBelgeTipi->setCurrentIndex(ebtEFatura);
    // Locked whatever the answer was, including an unsuccessful one: the type then stays as it
    // stands.
    cbxEBelgeTipi->setEnabled(false);
}

// Adds the opener's lines to the invoice in one go, with a single save after the last. Nothing
// happens when no lines wait, so it can be called more than once.
void TFResmiFatura::AcanSatirlariEkle()
{
    if (!FAcanSatirlar || FAcanSatirlar->empty() || !Degistirilebilir())
        return;
    for (TResmiFaturaHareketDto d : *FAcanSatirlar) {
        // An empty id makes the service treat the copy as a new line and not look for an existing
        // one.
        d.TransientId.clear();
        FService->SatirHesapla(d);
        FService->AddUpdateFaturaHareketi(d);
    }
    // Dropped before the save, so that a save that throws and is tried again doesn't add the same
    // lines twice.
    FAcanSatirlar.reset();
    Kaydet();
    SatirlariYukle();
}

// Once the invoice is stored, the limit is asked for the present moment; printing asks for the
// invoice's own date.
void TFResmiFatura::SaveEntity()
{
    Kaydet();
    EArsivLimitiSor(QDateTime::currentDateTime());
}

// Returns true only when the user agreed to go on to the portal, which tells the print button to
// stop. Without an invoice limitte is false, so the question, which needs the party, isn't
// reached.
bool TFResmiFatura::EArsivLimitiSor(const QDateTime &aTarih)
{
    const TResmiFatura *f = FService->Entity();
    const bool limitte = f && FService->isEArsivPortal(aTarih);
    PortalVurgusu(limitte);
    if (!limitte
        || !PencereAraclari::EArsivPortalLimitiSorusu(TResmiFaturaService::GetCariUnvan(f->Cari()),
                                                      TCariBaseService::GetEArsivPortalCariLimit(f->Cari())))
        return false;
    btnEArsivGirisClick();
    return true;
}

// Greys the button that isn't the way to go: printing once the limit is reached, the portal
// otherwise. Only the colour changes, both can still be clicked. An action without a widget on the
// toolbar is skipped.
void TFResmiFatura::PortalVurgusu(bool aLimitte)
{
    const auto renk = [this](QAction *aButon, bool aSoluk) {
        if (QWidget *w = BarManager()->widgetForAction(aButon))
            w->setStyleSheet(aSoluk ? QStringLiteral("color: gray;") : QString());
    };
    renk(FbtnEArsivGiris, !aLimitte);
    renk(FbtnFaturaYazdir, aLimitte);
}

// Puts the line being typed into the invoice in memory, so that its amounts and the totals are
// right before it is posted. Nothing is saved; Post confirms the line and OnizlemeyiGeriAl takes
// it out.
void TFResmiFatura::SatirOnizle(int aRow)
{
    if (!Degistirilebilir() || aRow != FSatirlar->EditRow())
        return;
    const auto deger = [this, aRow](int c) { return FSatirlar->Value(aRow, c); };
    TResmiFaturaHareketDto d(deger(cTransientId).toString(), deger(cAciklama).toString(), deger(cMiktar).toDouble(),
                             deger(cKdvOrani).toDouble(), deger(cFiyat).toDouble(), 0, 0, deger(cNotlar).toString());
    d.StokId = deger(cStokId).toInt() > 0 ? deger(cStokId).toInt() : -1;
    FService->SatirHesapla(d);
    // These writes raise dataChanged again; the flag stops the handler from starting another
    // preview.
    FOnizleniyor = true;
    FSatirlar->SetValue(cKDVsizTutar, d.KDVsizTutar);
    FSatirlar->SetValue(cTutar, d.Tutar);
    FOnizleniyor = false;
    // A quantity of 0 is refused when the line is posted; until then it counts nothing.
    if (d.Miktar == 0)
        return;
    if (FOnizlemeSatiri.isEmpty()) {
        // Noted at the first preview of an edit only. A new line has no id then, but
        // AddUpdateFaturaHareketi gives it one, so at the next keystroke it would look like an
        // existing line and a cancel would leave it in the invoice.
        FOnizlemeYeni = d.TransientId.isEmpty();
        FOnizlemeRow = aRow;
    }
    FService->AddUpdateFaturaHareketi(d);
    FOnizlemeSatiri = d.TransientId;
    // The id goes back to the grid, so that the next preview and Post update this line and don't
    // add a second one.
    if (deger(cTransientId).toString() != d.TransientId) {
        FOnizleniyor = true;
        FSatirlar->SetValue(cTransientId, d.TransientId);
        FOnizleniyor = false;
    }
    FService->FisiHesapla();
    Toplamlar();
}

// Undoes the preview of a cancelled edit. A new line is removed, an existing one is computed again
// from the values in the grid, and the totals follow.
void TFResmiFatura::OnizlemeyiGeriAl()
{
    // Takes the id and clears the marker in one step, so that a further change to browsing finds
    // nothing to undo.
    const QString satir = std::exchange(FOnizlemeSatiri, QString());
    if (!FService->Entity() || !Degistirilebilir())
        return;
    if (FOnizlemeYeni) {
        // Not in the database: dropped from the invoice in memory only.
        TResmiFatura *f = FService->Entity();
        // The line may already be gone, in which case only the totals are computed again.
        if (TResmiFaturaHareket *h = FService->FindFaturaHareketByTransientId(satir))
            f->ResmiFaturaHareketleri().Remove(h);
    } else if (FOnizlemeRow >= 0 && FOnizlemeRow < FSatirlar->rowCount()) {
        // An edited line back to the values the grid restored.
        const auto deger = [this](int c) { return FSatirlar->Value(FOnizlemeRow, c); };
        TResmiFaturaHareketDto d(satir, deger(cAciklama).toString(), deger(cMiktar).toDouble(),
                                 deger(cKdvOrani).toDouble(), deger(cFiyat).toDouble(), 0, 0, deger(cNotlar).toString());
        d.StokId = deger(cStokId).toInt() > 0 ? deger(cStokId).toInt() : -1;
        FService->SatirHesapla(d);
        FService->AddUpdateFaturaHareketi(d);
    }
    FService->FisiHesapla();
    Toplamlar();
}

// The one way to the database for the form's save, for posted or deleted rows and for the opener's
// lines. If Save throws, the form still counts as modified and the steps below are left out.
void TFResmiFatura::Kaydet()
{
    Al();
    FService->Save();
    InputControlManager()->SetModified(false);
    FYukleniyor = true;
    // Saving can change the series and number, so they are read back. Otherwise the next Al would
    // write the old ones over them.
    edtSeriNo->setText(FService->Entity()->SeriNo());
    sedFaturaNo->setValue(FService->Entity()->No());
    FYukleniyor = false;
    Durumlar();
    Toplamlar();
}

// Opens the model on a new row source, which reads the lines afresh, and then sets the columns up
// again.
void TFResmiFatura::SatirlariYukle()
{
    FSatirlar->Open(std::make_unique<TResmiFaturaSatirKaynagi>(*this));
    const QStringList basliklar{QStringLiteral("Açıklama"),     QStringLiteral("Miktar"), QStringLiteral("Kdv Oranı"),
                                QStringLiteral("Fiyat"),        QStringLiteral("KDVsiz Tutar"), QStringLiteral("Tutar"),
                                QStringLiteral("Notlar")};
    // Captions cover the first seven columns; the two ids after them are hidden below.
    for (int i = 0; i < basliklar.size(); ++i)
        FSatirlar->Column(i).Caption = basliklar[i];
    for (int c : {cFiyat, cKDVsizTutar, cTutar})
        FSatirlar->Column(c).DisplayFormat = QStringLiteral(",0.00");
    // A quantity is a figure (sized whole, typed in Turkish); a part of a unit shows.
    FSatirlar->Column(cMiktar).DisplayFormat = QStringLiteral(",0.##");
    FSatirlar->Column(cStokId).Visible = FSatirlar->Column(cTransientId).Visible = false;
    // The model is handed to the grid once. Later calls only pass on the column settings made
    // above.
    if (MasterGrid()->DataSource() != FSatirlar)
        MasterGrid()->SetDataSource(FSatirlar);
    else
        MasterGrid()->ApplyColumnProperties();
}

// Shows totals with VAT in both modes. When prices exclude VAT it is added here: a total of 1000,
// net 900 and VAT 90 show as 1.090,00 and 990,00. When they include it, the amounts are shown as
// they stand.
void TFResmiFatura::Toplamlar()
{
    const TResmiFatura *f = FService->Entity();
    const bool haric = f->KdvDurumu() == kdvHaric;
    cedToplam->setText(Para(haric ? f->ToplamTutar() + f->KDVTutar() : f->ToplamTutar()));
    cedNetTutar->setText(Para(haric ? f->NetTutar() + f->KDVTutar() : f->NetTutar()));
    cedKdvTutar->setText(Para(f->KDVTutar()));
    cedIskTutar1->setText(Para(f->IskontoTutar1()));
    cedIskTutar2->setText(Para(f->IskontoTutar2()));
}

// Works on a saved invoice only. The question starts on No, so pressing Enter doesn't delete.
void TFResmiFatura::btnDeleteClick()
{
    TResmiFatura *f = FService->Entity();
    if (!f || f->Id() < 1)
        return;
    const QString no = f->SeriNo().isEmpty() ? QString::number(f->No()) : f->SeriNo() + QLatin1Char(' ') + QString::number(f->No());
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + no + QStringLiteral("] Numaralı Fatura Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    // Before the delete, while the invoice and its e-document data still exist.
    TEBelgeGonderimi::SilinmedenOnce(*FService, *f);
    FService->Delete(f);
    // The entity is gone, so a new invoice takes its place and the form isn't left without one.
    NewEntity();
}

// At the e-archive limit the user may choose the portal; the invoice is then not printed.
void TFResmiFatura::btnFaturaYazdirClick()
{
    const TResmiFatura *f = FService->Entity();
    if (f && EArsivLimitiSor(f->Tarih()))
        return;
    EBelgePencereAraclari::SahisFaturasiniBas(this, *FService);
}

// Builds the portal record with one row for each VAT rate instead of one for each line. Lines of
// 100 at 10%, 50 at 20% and 30 at 10% give two rows: 130.00 at 10 and 50.00 at 20. The tax number
// is taken from the control, so a number typed but not saved counts. The invoice must not be null.
TEArsivPortalDto TFResmiFatura::EArsivPortalKaydi() const
{
    const TResmiFatura *f = FService->Entity();
    TEArsivPortalDto d;
    d.VergiNo = edtVergiNumarasi->text();
    d.Unvani = TResmiFaturaService::GetCariUnvan(f->Cari());
    d.FaturaTipi = pftSatis;
    d.Tarih = f->Tarih();
    // The rates in the order of their first line, each with its lines' net amount.
    QList<QPair<double, double>> oranlar;
    for (const TResmiFaturaHareketDto &h : FService->GetResmiFaturaHareketleri()) {
        auto it = std::find_if(oranlar.begin(), oranlar.end(), [&](const auto &o) { return o.first == h.KdvOrani; });
        if (it == oranlar.end())
            oranlar << qMakePair(h.KdvOrani, h.KDVsizTutar);
        else
            it->second += h.KDVsizTutar;
    }
    for (const auto &[oran, tutar] : oranlar) {
        // A rate whose lines add up to zero or less gets no row.
        if (!(tutar > 0))
            continue;
        const QString metin = QString::number(oran);
        // The figures are written with a decimal point and no grouping, unlike the ones Para shows
        // on the form.
        d.SatirList.push_back({QStringLiteral("Fatura Tutarı %") + metin, QStringLiteral("1"),
                               QString::number(tutar, 'f', 2), QStringLiteral("0"), metin});
    }
    return d;
}

// Asks for a saved invoice first and does nothing for one without lines. The record is handed over
// with its ownership.
void TFResmiFatura::btnEArsivGirisClick()
{
    const TResmiFatura *f = FService->Entity();
    if (!f || f->Id() < 1) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Önce faturayı kaydediniz."));
        return;
    }
    if (FService->GetResmiFaturaHareketleri().empty())
        return;
    PencereAraclari::EArsivPortalaAktar(this, std::make_unique<TEArsivPortalDto>(EArsivPortalKaydi()));
}

// Opens another invoice in this form. The list starts at the present party, or at the default one
// from the pharmacy's parameters when the invoice has none.
void TFResmiFatura::btnSelectClick()
{
    const TResmiFatura *f = FService->Entity();
    int cari = f && f->Cari() ? f->Cari()->Id() : 0;
    if (cari < 1)
        if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
            cari = p->DefEczDepoID;
    const std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(
        QStringLiteral("TFResmiFaturaSec"), this,
        {{QStringLiteral("MultiSelect"), true}, {QStringLiteral("InitialCariID"), cari}});
    if (!secim || secim->Result() != FormResultCode::Ok)
        return;
    // Several rows can be marked, but the first one with a valid id is opened and the rest are
    // ignored.
    for (int id : secim->SelectedItems())
        if (id > 0) {
            // Lines still waiting were meant for the invoice being left; kept, they could be added
            // to the one opened now.
            FAcanSatirlar.reset();
            LoadEntity(id);
            return;
        }
}

// Cancels a sent invoice. Each document type has its own conditions, and the local cancel at the
// end runs only if they set iptal; a type other than e-invoice and e-archive leaves it false.
void TFResmiFatura::btnIptalClick()
{
    TResmiFatura *f = FService->Entity();
    if (!f || f->Id() < 1 || !f->EBelgeGonderildi() || f->IsIptal())
        return;
    const TEFaturaKullanimTipi tip = EBelgePencereAraclari::EntegratorTipi();
    if (tip == efktKullanilmayacak)
        return;
    // The status may have changed since the form was opened, so the invoice is read again. The
    // pointer is fetched anew, as the one from before the load may no longer be valid.
    FService->Load(f->Id());
    f = FService->Entity();
    const int redKodu = tip == efktDigitalPlanet ? 9988 : 6;
    bool iptal = false;
    if (f->EBelgeTipi() == ebtEFatura) {
        const bool ticari = f->Cari() && f->Cari()->EFaturaSenaryo() == efsTicariFatura;
        // A commercial invoice can be cancelled only after its buyer has rejected it. With code
        // 9988 for this integrator, a status of 9988 goes on to the question and any other stops
        // here.
        if (ticari && f->EBelgeDurumKodu() != redKodu) {
            Tools::MessageDialog(
                QStringLiteral("Uyarı"),
                QStringLiteral("Fatura Durumu Red Olmayan Faturalar İptal edilemez. \r\nÖncelikle Faturanın Alıcısı "
                               "tarafından red edilmesi gerekir. \r\nE-Belge Yönetimi -> e-Fatura Gönderilenler "
                               "sayfasından durum sorgula yaparak faturanın durumunu öğrenebilirsiniz. "));
            return;
        }
        if (ticari)
            iptal = Tools::ConfirmationDialog(
                QStringLiteral("Onay"),
                QStringLiteral("Fatura İptal Edilecektir.\r\nFaturaya bağlı Stok Hareketleri ve Cari Hareketleri "
                               "Silinecektir. Devam etmek istiyor musunuz?"),
                mbNo);
        else
            iptal = Tools::ConfirmationDialog(
                        QStringLiteral("Onay"),
                        QStringLiteral("Senaryosu \"Temel Fatura\" olarak gönderilmiş faturalar sistemden iptal "
                                       "edilemez,\r\nsadece E-FATURA İPTAL PORTALI üzerinde İPTAL edilebilir.\r\n\r\n"
                                       "Faturanızı E-FATURA İPTAL PORTALI üzerinde İPTAL ettiğinize eminseniz Evet'e "
                                       "basınız."),
                        mbNo)
                && Tools::ConfirmationDialog(
                    QStringLiteral("Onay"),
                    QStringLiteral("Bu işlemin geriye dönüşü yoktur. Fatura İptal edilip, faturaya bağlı Stok "
                                   "Hareketleri ve Cari Hareketleri Silinecektir.\r\n\r\nDevam etmek istiyor musunuz?"),
                    mbNo);
    } else if (f->EBelgeTipi() == ebtEArsiv) {
        // An e-archive invoice is cancelled at the integrator first. The local cancel follows only
        // on success, so the two records don't part when the call fails.
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       QStringLiteral("Fatura öncelikle Portal'dan iptal edilip,\r\nFaturaya bağlı Stok "
                                                      "Hareketleri ve Cari Hareketleri Silinecektir. Devam etmek "
                                                      "istiyor musunuz?"),
                                       mbNo))
            return;
        TInvoiceResultDto r;
        const QString no = f->GetEBelgeNo();
        try {
            EBelgePencereAraclari::EntegratordeCalistir(windowTitle(),
                                                        [&](IEBelgeEntegratoru &e) { r = e.EArsivIptal(no); });
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
            return;
        }
        // A refusal comes back as a result and not as an exception, so it is tested separately;
        // the local invoice stays as it was.
        if (!r.Basarili()) {
            Tools::Interaction().Notify({QStringLiteral("GIB Portal Hata"), r.ResultDescription, TNotification::ErrorRgb});
            return;
        }
        Tools::Interaction().Notify({QStringLiteral("GIB Portal Başarılı"), QStringLiteral("Fatura iptal edildi."),
                                     TNotification::SuccessRgb});
        iptal = true;
    }
    if (!iptal)
        return;
    // The engine's local cancel keeps the lines and amounts of the sent document.
    FService->Iptal();
    // Shows the cancelled state: the reload locks the controls and turns the panel red.
    LoadEntity(f->Id());
}
