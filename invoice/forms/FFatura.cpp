/*
 * Runs the window in which purchase invoices and purchase returns are entered, looked up, changed,
 * deleted and cancelled. TFaturaService holds the invoice and its lines; the header controls are
 * copied from and to its entity, while the grid model reads and posts lines through
 * TFaturaSatirKaynagi. A posted or deleted line saves the whole invoice by FaturayiKaydet, which
 * then queues a fresh read of the grid. FisTipi decides which panels, buttons and permission
 * section apply. FYukleniyor and FSatirDegisiyor mute the change handlers while code, not the
 * user, writes to the header or the line.
 */
#include "invoice/forms/FFatura.h"
#include "invoice/forms/FFaturaAlanlari.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/GrupBase.h"
#include "data/ProgramParametreleri.h"
#include "invoice/CariBaseService.h"
#include "ui/FRepoSecim.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "data/YetkiManager.h"
#include "data/SeriMiadHareket.h"
#include "db/DM.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/forms/PencereAraclari.h"
#include "data/StokGrupServices.h"
#include "data/AppManager.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/EntityProviders.h"
#include "data/SeriMiad.h"
#include "stock/UTSIslemleriDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "invoice/CariService.h"
#include "prescription/EFaturaMukellefi.h"
#include "stock/StokFisHesaplama.h"
#include "stock/StokTanimla.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QToolBar>

#include <cmath>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

using namespace FaturaAlanlari;

namespace {

// Captions of the visible columns, in the order of the field indexes: LoadLineList shows the
// fields below fTransientId and takes caption i for column i. A visible field added without its
// caption shifts the later headings or leaves the last one blank.
const char *const kBasliklar[fTransientId] = {"Barkodu", "Ürün Adı", "Miktar", "M.Faz.", "Fiyat", "D.Fiyatı",
                                              "Kdv", "Kdv Tutarı", "E.Kârı", "İsk.1", "İsk.2", "İsk.3",
                                              "İsk.4", "KDV'li Tutar"};

// Formats an amount the Turkish way with two decimals, so 1234.5 becomes "1.234,50". It serves
// display only; calculations keep the unrounded double.
QString Para(double aValue) { return QLocale(QLocale::Turkish).toString(aValue, 'f', 2); }

// Adds a read-only total with its label. aColumn counts label and field pairs, so pair 3 fills
// grid columns 6 and 7. The field takes no focus, which keeps the Tab key on the controls that can
// be edited.
QLineEdit *ToplamAlani(QWidget *aParent, QGridLayout *aLayout, int aRow, int aColumn, const char *aName,
                       const QString &aCaption)
{
    auto *edit = new QLineEdit(aParent);
    edit->setObjectName(QString::fromLatin1(aName));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFocusPolicy(Qt::NoFocus);
    aLayout->addWidget(new QLabel(aCaption, aParent), aRow, aColumn * 2);
    aLayout->addWidget(edit, aRow, aColumn * 2 + 1);
    return edit;
}

TNorvik_cxTextEdit *Metin(QWidget *aParent, const char *aName)
{
    auto *e = new TNorvik_cxTextEdit(aParent);
    e->setObjectName(QString::fromLatin1(aName));
    return e;
}

// Turns the values of a grid row into the line the service works with. The document type is not
// part of the row, so the caller gives it and the movement type is derived from it. Barcode,
// product name and shelf text are not copied; they come back from the service when Satir builds
// the row again.
TStokHareketiDto SatirDto(const QVariantList &v, TStokFisTipi aFisTipi)
{
    TStokHareketiDto d;
    d.TransientId = v.value(fTransientId).toString();
    d.FisTipi = aFisTipi;
    d.HareketTipi = Tools::StokFisTipiToStokHareketTipi(aFisTipi);
    d.StokId = v.value(fStokId).toInt();
    d.StokTipi = TStokTipi(v.value(fStokTipi).toInt());
    d.Miktar = v.value(fMiktar).toDouble();
    d.MalFazlasi = v.value(fMalFazlasi).toDouble();
    d.Fiyat = v.value(fFiyat).toDouble();
    d.BrutFiyat = v.value(fBrutFiyat).toDouble();
    d.DepocuFiyat = v.value(fDepocuFiyat).toDouble();
    d.KdvOrani = v.value(fKdvOrani).toDouble();
    d.EczaciKari = v.value(fEczaciKari).toDouble();
    d.KarOrani = v.value(fKarOrani).toDouble();
    d.Iskonto1 = v.value(fIskonto1).toDouble();
    d.Iskonto2 = v.value(fIskonto2).toDouble();
    d.Iskonto3 = v.value(fIskonto3).toDouble();
    d.Iskonto4 = v.value(fIskonto4).toDouble();
    d.Tutar = v.value(fTutar).toDouble();
    d.KdvTutari = v.value(fKdvTutari).toDouble();
    // A missing, zero or negative shelf id becomes 0, the value for no shelf.
    d.StokRafId = v.value(fStokRafId).toInt() > 0 ? v.value(fStokRafId).toInt() : 0;
    return d;
}

} // namespace

// The invoice's lines, read from the invoice service; a posted line is
// stored in the service and the whole invoice saved, a deleted one too.
class TFaturaSatirKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    explicit TFaturaSatirKaynagi(TFFatura &aForm) : TMemoryRowSource(Alanlar()), F(aForm) {}

    // The field list follows kAlanlar, and the f… indexes used all over this window are positions
    // in that list. A name inserted in one place without the other makes values land in the wrong
    // column.
    static QList<TGridField> Alanlar()
    {
        QList<TGridField> f;
        for (const char *name : kAlanlar)
            f << TGridField{QString::fromLatin1(name)};
        // These fields are filled by code from the product or the service and are not typed by the
        // user.
        for (int i : {fUrunAdi, fTransientId, fStokId, fStokTipi, fKarOrani, fKamuIndirimi})
            f[i].ReadOnly = true;
        return f;
    }
    // Replaces the rows with the lines the service holds now. The service owns the lines and FRows
    // is just their copy for the grid, so whatever was in the rows and did not reach the service
    // is gone after this.
    void Reopen(int) override
    {
        FRows.clear();
        FRead = false;
        for (const auto &d : F.faturaService().GetStokHareketleri())
            FRows << Satir(*d);
    }
    // Counterpart of SatirDto: one line of the service as grid values. The scan fields for serial
    // number, batch and expiry are left empty, because they describe a pack on its way into the
    // service and not the stored line.
    QVariantList Satir(const TStokHareketiDto &d) const
    {
        QVariantList v;
        v.resize(fAlanSayisi);
        v[fBarkod] = d.Barkod;
        v[fUrunAdi] = d.UrunAdi;
        v[fMiktar] = d.Miktar;
        v[fMalFazlasi] = d.MalFazlasi;
        v[fBrutFiyat] = d.BrutFiyat;
        v[fDepocuFiyat] = d.DepocuFiyat;
        v[fKdvOrani] = d.KdvOrani;
        v[fKdvTutari] = d.KdvTutari;
        v[fEczaciKari] = d.EczaciKari;
        v[fIskonto1] = d.Iskonto1;
        v[fIskonto2] = d.Iskonto2;
        v[fIskonto3] = d.Iskonto3;
        v[fIskonto4] = d.Iskonto4;
        v[fTutar] = d.Tutar;
        v[fTransientId] = d.TransientId;
        v[fStokId] = d.StokId;
        v[fFiyat] = d.Fiyat;
        v[fStokTipi] = int(d.StokTipi);
        v[fKarOrani] = d.KarOrani;
        // Needs the product card, as this value is not part of the line. Without a product the
        // cell stays an invalid QVariant, which the row colouring in CreateLineGrid takes as
        // nothing to compare.
        TStok *stok = d.StokId > 0 ? F.faturaService().FindStokById(d.StokId) : nullptr;
        v[fKamuIndirimi] = stok ? QVariant(stok->KamuIndirimi()) : QVariant();
        v[fStokRaf] = d.StokRaf;
        v[fStokRafId] = d.StokRafId;
        return v;
    }
    // Stores the edited row in three steps: check it, hand it to the service, save the invoice.
    // Each refusal is an exception, so the steps after it do not run. The returned values are
    // those the row has after the save, which may differ from the ones typed.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        QVariantList v = aValues;
        v.resize(fAlanSayisi);
        // An earlier refused post of this row already added its line.
        if (v.value(fTransientId).toString().isEmpty() && aRow < FRows.size())
            v[fTransientId] = FRows.at(aRow).value(fTransientId);
        // A row without a product cannot become a line. It ends with EAbort and no text, while the
        // checks below tell the user what is wrong.
        if (v.value(fStokId).toInt() == 0)
            throw EAbort();
        if (v.value(fMiktar).toDouble() == 0)
            throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
        // The price is checked only while amounts are calculated; ticking chkTutarMudahaleEdilsin
        // clears isFiyatKontrol, and then a line with price 0 passes.
        if (F.isFiyatKontrol && v.value(fBrutFiyat).toDouble() <= 0)
            throw Exception(QStringLiteral("Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!"));
        TFaturaService &s = F.faturaService();
        TStokHareketiDto dto = SatirDto(v, F.FisTipi());
        // A line already in the service may have serial numbers, so its new piece count is checked
        // against them. Free goods count as pieces: Miktar 10 with MalFazlasi 2 gives 12 to hold
        // against the number of serials. A new line has no TransientId to look serials up by and
        // skips this.
        if (!dto.TransientId.isEmpty())
            TFRepoStokHareket::StokSeriMiktarKontrol(dto.Miktar + dto.MalFazlasi,
                                                     double(s.GetSeriMiadHareketleri(dto.TransientId).size()));
        // The pack scanned into the line goes with it, its barcode too.
        s.AddUpdateStokHareketi(dto, v.value(fSeriBarkod).toString(), v.value(fSeriNo).toString(),
                                v.value(fPartiNo).toString(), v.value(fMiadTarihi).toDateTime(), false, 0, true);
        // The id goes into the kept row before FaturayiKaydet, which can throw. If the save is
        // refused, the next post of this row finds the id in FRows and updates the line instead of
        // adding a second one.
        v[fTransientId] = dto.TransientId;
        v[fSeriBarkod] = v[fSeriNo] = v[fPartiNo] = v[fMiadTarihi] = QVariant();
        FRows[aRow] = v;
        F.FaturayiKaydet();
        // Takes the line as it stands in the service after the save, so the grid shows the
        // service's amounts, name and shelf instead of the typed values.
        for (const auto &d : s.GetStokHareketleri())
            if (d->TransientId == dto.TransientId)
                FRows[aRow] = Satir(*d);
        return FRows[aRow];
    }
    // The right to delete depends on the date in the header field, not on the row, which is why
    // the row number is unused. Delete runs the same check itself, so a caller that goes straight
    // to it is covered too.
    void CheckDelete(int) override
    {
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, F.yetkiBolumKodu(), F.dedTarih->EditValue().toDateTime());
    }
    // Removes the line from the service first, then from the rows, then saves the invoice. The
    // order matters: if the permission check or the service refuses, the exception leaves the row
    // in the grid. A row without a TransientId was not stored, so it just disappears and nothing
    // is saved.
    void Delete(int aRow) override
    {
        const QString transientId = FRows.value(aRow).value(fTransientId).toString();
        CheckDelete(aRow);
        if (!transientId.isEmpty()) {
            try {
                F.faturaService().DeleteStokHareketiByTransientId(transientId);
            } catch (const ESeriAlreadyOutOfStock &e) {
                // For a return, the user is shown where the movement is and the deletion ends with
                // EAbort. Other types pass the exception on unchanged.
                if (F.FisTipi() != sftAlisIadeFaturasi)
                    throw;
                Tools::HareketinYeriniGoster(e);
                throw EAbort();
            }
        }
        FRows.removeAt(aRow);
        if (!transientId.isEmpty())
            F.FaturayiKaydet();
    }

private:
    TFFatura &F;
};

// --- window ------------------------------------------------------------------------

TFFatura::TFFatura(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), FFaturaService(std::make_unique<TFaturaService>()), FSatirlar(new TGridModel(this)),
      FSonBaski(std::make_unique<QList<TRaporVeriSeti>>())
{
    setObjectName(QStringLiteral("FFatura"));
    setWindowTitle(QStringLiteral("Fatura"));
    // The service is set up before the controls exist, because the header, footer and tool
    // handlers use it from their first event.
    FFaturaService->RefreshEntitiesBeforeDelete = true;
    // Deleting documents that have no lines left is allowed only when no e-invoice integrator is
    // in use. With one, an invoice whose lines were removed stays stored.
    FFaturaService->HareketiOlmayanFisiSil =
        FFaturaService->ProgramParametreleri().EFaturaKullanimTipi == efktKullanilmayacak;
    // The service asks through this callback when a line's price differs from the product card's.
    // It shows both prices and answers 6 for yes and 7 for no, so the service itself needs no
    // window.
    FFaturaService->FuncOfFarkliFiyatOnay = [](TStok *aStok, double aMevcut, double aYeni) {
        const QString text = (aStok ? aStok->UrunAdi() : QString()) +
                             QStringLiteral(" ürününe ait aktarılmak istenen fiyat [") + Para(aYeni) +
                             QStringLiteral("],") + QStringLiteral("\r\n") + QStringLiteral("kartındaki [") +
                             Para(aMevcut) + QStringLiteral("]") + QStringLiteral("\r\n") +
                             QStringLiteral("Bu şartlarda fiyatın değişmesini istiyor musunuz ?");
        return Tools::ConfirmationDialog(QStringLiteral("Fiyat Uyarısı"), text, mbNo) ? 6 : 7;
    };
    // The base class works on the same service through this pointer, so it must be set before the
    // grid and tools are built and taken back in the destructor.
    SetStokFisService(FFaturaService.get());
    // Kept as a replaceable function, so the file for the serial import can be supplied without
    // opening a dialog.
    DosyaSecici = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"),
                                            QFileInfo(KareBarkodDosyasi()).absolutePath(),
                                            QStringLiteral("Text Dosyalar (*.txt *.TXT)"));
    };
    CreateHeader();
    CreateFooter();
    CreateLineGrid();
    CreateTools();
}

// The grid and the base class must let go of the model and the service first: FFaturaService is
// destroyed as a member right after this body, while the base part of the window still exists and
// would be left with a dangling pointer. The catch is needed because an exception leaving a
// destructor ends the program.
TFFatura::~TFFatura()
{
    MasterGrid()->SetDataSource(nullptr);
    SetStokFisService(nullptr);
    try {
        FFaturaService->FreeUnAttachedObjects();
    } catch (...) {
    }
}

const QList<TRaporVeriSeti> &TFFatura::SonBaski() const { return *FSonBaski; }

// Builds the header in three parts: the fields common to both types, the purchase panel and the
// return panel. Both panels are created here whatever the type is, and TipeGoreGoster shows the
// one that fits. So code may read and write the fields of the hidden panel without a null check.
void TFFatura::CreateHeader()
{
    auto *ust = new QVBoxLayout(tsFisBilgileri());
    pnlOnaylanmis = new QLabel(QStringLiteral("GIB Tarafından Onaylanmış Fatura (DEĞİŞTİRİLEMEZ)"), tsFisBilgileri());
    pnlOnaylanmis->setObjectName(QStringLiteral("pnlOnaylanmis"));
    pnlOnaylanmis->setAlignment(Qt::AlignCenter);
    pnlOnaylanmis->setStyleSheet(QStringLiteral("background: green; color: white; font-weight: bold"));
    pnlOnaylanmis->hide();
    ust->addWidget(pnlOnaylanmis);

    auto *shared = new QWidget(tsFisBilgileri());
    shared->setObjectName(QStringLiteral("pnlHeaderShared"));
    auto *g = new QGridLayout(shared);
    g->setContentsMargins(0, 0, 0, 0);
    sbeCari = new TNorvik_cxSearchButtonEdit(shared);
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    sbeCari->SetAskForNewEntity(true);
    lcbSube = new QComboBox(shared);
    lcbSube->setObjectName(QStringLiteral("lcbSube"));
    edtFisNo = Metin(shared, "edtFisNo");
    dedTarih = new TNorvik_cxDateEdit(shared);
    dedTarih->setObjectName(QStringLiteral("dedTarih"));
    cbxIsIrsaliye = new QCheckBox(QStringLiteral("İrsaliye"), shared);
    cbxIsIrsaliye->setObjectName(QStringLiteral("cbxIsIrsaliye"));
    cbxIsIrsaliye->hide();
    g->addWidget(new QLabel(QStringLiteral("Hesap Ünv."), shared), 0, 0);
    g->addWidget(sbeCari, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Şube Adı"), shared), 0, 4);
    g->addWidget(lcbSube, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Fatura No"), shared), 1, 0);
    g->addWidget(edtFisNo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tarih "), shared), 1, 2);
    g->addWidget(dedTarih, 1, 3);
    g->addWidget(cbxIsIrsaliye, 1, 4);
    ust->addWidget(shared);

    pnlHeaderAlisFaturasi = new QWidget(tsFisBilgileri());
    pnlHeaderAlisFaturasi->setObjectName(QStringLiteral("pnlHeaderAlisFaturasi"));
    auto *a = new QHBoxLayout(pnlHeaderAlisFaturasi);
    a->setContentsMargins(0, 0, 0, 0);
    edtAciklama = Metin(pnlHeaderAlisFaturasi, "edtAciklama");
    btnVadeGiris = new QPushButton(QStringLiteral("Vade Girişi"), pnlHeaderAlisFaturasi);
    btnVadeGiris->setObjectName(QStringLiteral("btnVadeGiris"));
    a->addWidget(new QLabel(QStringLiteral("Açıklama"), pnlHeaderAlisFaturasi));
    a->addWidget(edtAciklama, 1);
    a->addWidget(btnVadeGiris);
    ust->addWidget(pnlHeaderAlisFaturasi);

    pnlHeaderAlisIadeFaturasi = new QWidget(tsFisBilgileri());
    pnlHeaderAlisIadeFaturasi->setObjectName(QStringLiteral("pnlHeaderAlisIadeFaturasi"));
    auto *r = new QGridLayout(pnlHeaderAlisIadeFaturasi);
    r->setContentsMargins(0, 0, 0, 0);
    edtAdres1 = Metin(pnlHeaderAlisIadeFaturasi, "edtAdres1");
    edtAdres2 = Metin(pnlHeaderAlisIadeFaturasi, "edtAdres2");
    edtIlce = Metin(pnlHeaderAlisIadeFaturasi, "edtIlce");
    edtSehir = Metin(pnlHeaderAlisIadeFaturasi, "edtSehir");
    edtVergiDairesi = Metin(pnlHeaderAlisIadeFaturasi, "edtVergiDairesi");
    edtVergiNumarasi = Metin(pnlHeaderAlisIadeFaturasi, "edtVergiNumarasi");
    r->addWidget(new QLabel(QStringLiteral("Adresi"), pnlHeaderAlisIadeFaturasi), 0, 0);
    r->addWidget(edtAdres1, 0, 1);
    r->addWidget(edtAdres2, 0, 2);
    r->addWidget(new QLabel(QStringLiteral("İlçe / Şehir"), pnlHeaderAlisIadeFaturasi), 1, 0);
    r->addWidget(edtIlce, 1, 1);
    r->addWidget(edtSehir, 1, 2);
    r->addWidget(new QLabel(QStringLiteral("Vergi Dairesi"), pnlHeaderAlisIadeFaturasi), 2, 0);
    r->addWidget(edtVergiDairesi, 2, 1);
    r->addWidget(new QLabel(QStringLiteral("Vergi No"), pnlHeaderAlisIadeFaturasi), 2, 2);
    r->addWidget(edtVergiNumarasi, 2, 3);
    auto *ebelge = new QGroupBox(QStringLiteral("e-Belge"), pnlHeaderAlisIadeFaturasi);
    ebelge->setObjectName(QStringLiteral("gbxEBelge"));
    gbxEBelge = ebelge;
    auto *e = new QFormLayout(ebelge);
    cbxEBelgeTipi = new QComboBox(ebelge);
    cbxEBelgeTipi->setObjectName(QStringLiteral("cbxEBelgeTipi"));
    // The order of the items matters: KontrolleriDoldur selects by the enum's number and
    // KontrolleriFaturayaYaz casts the index back to the enum. Index and enum value must therefore
    // agree, here as well as in the two combos filled below in the same way.
    for (TEBelgeTipi t : {ebtEArsiv, ebtEFatura, ebtEArsivInternet, ebtDiger})
        cbxEBelgeTipi->addItem(EnumCaption(t), int(t));
    cbxEBelgeGonderimSekli = new QComboBox(ebelge);
    cbxEBelgeGonderimSekli->setObjectName(QStringLiteral("cbxEBelgeGonderimSekli"));
    for (TEBelgeGonderimSekli t : {bgsKagit, bgsElektronik})
        cbxEBelgeGonderimSekli->addItem(EnumCaption(t), int(t));
    edtEMail = Metin(ebelge, "edtEMail");
    e->addRow(QStringLiteral("e-Belge Tipi"), cbxEBelgeTipi);
    e->addRow(QStringLiteral("Gönderim Şekli"), cbxEBelgeGonderimSekli);
    e->addRow(QStringLiteral("Mail"), edtEMail);
    r->addWidget(ebelge, 0, 4, 3, 1);
    btnFaturaOwnerIade = new QPushButton(QStringLiteral("İadeye Bağlı Fatura Bilgileri"), pnlHeaderAlisIadeFaturasi);
    btnFaturaOwnerIade->setObjectName(QStringLiteral("btnFaturaOwnerIade"));
    chkTutarMudahaleEdilsin = new QCheckBox(QStringLiteral("[KDV'li Tutar]'a müdahale edilsin. !"), pnlHeaderAlisIadeFaturasi);
    chkTutarMudahaleEdilsin->setObjectName(QStringLiteral("chkTutarMudahaleEdilsin"));
    cbxKdvDurumu = new QComboBox(pnlHeaderAlisIadeFaturasi);
    cbxKdvDurumu->setObjectName(QStringLiteral("cbxKdvDurumu"));
    for (TKdvDurumu t : {kdvDahil, kdvHaric})
        cbxKdvDurumu->addItem(EnumCaption(t), int(t));
    r->addWidget(btnFaturaOwnerIade, 3, 0, 1, 2);
    r->addWidget(chkTutarMudahaleEdilsin, 3, 2);
    r->addWidget(new QLabel(QStringLiteral("KDV Durumu"), pnlHeaderAlisIadeFaturasi), 3, 3);
    r->addWidget(cbxKdvDurumu, 3, 4);
    ust->addWidget(pnlHeaderAlisIadeFaturasi);

    // Fires for a card shown by code as well. During loading it is ignored, as KontrolleriDoldur
    // calls CariDegisti(true) itself; otherwise the address stored in the invoice would be
    // overwritten with the card's.
    connect(sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        if (!FYukleniyor)
            RunUserAction([this] { CariDegisti(false); });
    });
    connect(edtFisNo, &QLineEdit::editingFinished, this, [this] { RunUserAction([this] { FisNoGirildi(); }); });
    // Sending method applies to the first item, ebtEArsiv, and the mail field needs electronic
    // sending on top of it.
    connect(cbxEBelgeTipi, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        const bool arsiv = aIndex == 0;
        cbxEBelgeGonderimSekli->setVisible(arsiv);
        edtEMail->setVisible(arsiv && cbxEBelgeGonderimSekli->currentIndex() == bgsElektronik);
    });
    connect(cbxEBelgeGonderimSekli, &QComboBox::currentIndexChanged, this,
            [this](int aIndex) { edtEMail->setVisible(aIndex == bgsElektronik); });
    // Switches the amount columns between calculated and typed. On makes fTutar and fKdvTutari
    // editable, drops the price check in Post and stops FiyatSutunuDegisti from overwriting the
    // two amounts. The warning is left out during loading, but the rest still runs, so the columns
    // and the service match the loaded invoice.
    connect(chkTutarMudahaleEdilsin, &QCheckBox::toggled, this, [this](bool aOn) {
        if (aOn && !FYukleniyor)
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Standart hesaplama sistemini değiştiriyorsunuz. Hesaplama satırlarında "
                                                "Tutarsızlık olacaktır."));
        FFaturaService->TutarMudahaleEdilsin = aOn;
        isFiyatKontrol = !aOn;
        FSatirlar->Column(fTutar).ReadOnly = !aOn;
        FSatirlar->Column(fKdvTutari).ReadOnly = !aOn;
    });
    // The other window works on this very service, whose address is passed as a number. That
    // relies on the modal call: the service must live until it returns. The lines are read again
    // afterwards, with the focus kept by TransientId.
    connect(btnVadeGiris, &QPushButton::clicked, this, UserAction([this] {
                TFRepoHareket::Execute(QStringLiteral("TFFaturaVadeGirisi"), this, 0, true, true,
                                       {{QStringLiteral("FaturaServicePointer"), quintptr(FFaturaService.get())}},
                                       fskModal);
                LoadLineList(FocusedLineTransientId());
            }));
    connect(btnFaturaOwnerIade, &QPushButton::clicked, this, UserAction([this] {
                TFRepoHareket::Execute(QStringLiteral("TFFaturaOwnerIade"), this, 0, true, true,
                                       {{QStringLiteral("FaturaServicePointer"), quintptr(FFaturaService.get())}},
                                       fskModal);
            }));
}

void TFFatura::CreateFooter()
{
    auto *g = new QGridLayout(tsAltToplamlar());
    g->setObjectName(QStringLiteral("pnlAltToplamlar"));
    QWidget *p = tsAltToplamlar();
    cedBirimMaliyeti = ToplamAlani(p, g, 0, 0, "cedBirimMaliyeti", QStringLiteral("Birim Maliyeti "));
    cedBirimSatisFiyati = ToplamAlani(p, g, 1, 0, "cedBirimSatisFiyati", QStringLiteral("Birim Satış Fiyatı "));
    cedMevcutMiktar = ToplamAlani(p, g, 2, 0, "cedMevcutMiktar", QStringLiteral("Mevcut Miktar "));
    cedKDVToplami = ToplamAlani(p, g, 0, 1, "cedKDVToplami", QStringLiteral("KDV Toplamı "));
    cedIskontoToplami = ToplamAlani(p, g, 1, 1, "cedIskontoToplami", QStringLiteral("Satır İsk. Toplamı (Kdv'li)"));
    cedFiyat = ToplamAlani(p, g, 2, 1, "cedFiyat", QStringLiteral("Fiyat"));
    cedKDVHaricKarYuzde = ToplamAlani(p, g, 0, 2, "cedKDVHaricKarYuzde", QStringLiteral("KDV Hariç Kâr %"));
    cedKDVHaricKarTutari = ToplamAlani(p, g, 1, 2, "cedKDVHaricKarTutari", QStringLiteral("KDV Hariç Kâr"));
    edtDegistirmeTarihi = ToplamAlani(p, g, 2, 2, "edtDegistirmeTarihi", QStringLiteral("Değiştirme Tarihi "));
    cedKdv1 = ToplamAlani(p, g, 0, 3, "cedKdv1", QStringLiteral("%1"));
    cedKdv10 = ToplamAlani(p, g, 1, 3, "cedKdv10", QStringLiteral("%10"));
    cedKdv20 = ToplamAlani(p, g, 2, 3, "cedKdv20", QStringLiteral("%20"));
    // The rounding is the one footer field that can be edited. It is placed by hand at columns 8
    // and 9, which is pair 4 of ToplamAlani, so it stands right above the invoice total.
    cedYuvarlama = new TNorvik_cxCurrencyEdit(p);
    cedYuvarlama->setObjectName(QStringLiteral("cedYuvarlama"));
    g->addWidget(new QLabel(QStringLiteral("Yuvarlama (+-)"), p), 0, 8);
    g->addWidget(cedYuvarlama, 0, 9);
    cedFaturaToplami = ToplamAlani(p, g, 1, 4, "cedFaturaToplami", QStringLiteral("Fatura Toplamı"));
    cedFaturaToplami->setStyleSheet(QStringLiteral("background: maroon; color: white; font-weight: bold"));
    connect(cedYuvarlama, &QLineEdit::editingFinished, this, [this] { RunUserAction([this] { YuvarlamaDegisti(); }); });
}

// Connects the line grid to its rules: colouring, defaults of a new line and recalculation after a
// cell changes. The model exists already but gets its rows later, in LoadLineList.
void TFFatura::CreateLineGrid()
{
    auto &cols = FSatirlar->Columns();
    Q_UNUSED(cols);
    TNorvik_cxGrid *grid = MasterGrid();
    kalmora::ui::TDevExpressGridProperties::Prepare(grid, false, true, true, true, true, true, true, true);
    // On purchases, writes a line in red when none of its four discounts equals the product's
    // fKamuIndirimi. With 11 on the product, discounts of 11, 0, 0, 0 stay normal, while 5, 0, 0,
    // 0 turn red. The match is exact, and one matching rate is enough. Returning false leaves the
    // cell's normal look, as it does for other types, during an edit and for rows without a
    // product.
    grid->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        if (FisTipi() != sftAlisFaturasi || FSatirlar->IsEditing() || aRow < 0 || aRow >= FSatirlar->rowCount())
            return false;
        const QVariant kamu = FSatirlar->Value(aRow, fKamuIndirimi);
        if (!kamu.isValid())
            return false;
        for (int c = fIskonto1; c <= fIskonto4; ++c)
            if (FSatirlar->Value(aRow, c).toDouble() == kamu.toDouble())
                return false;
        aText = QColor(220, 20, 60);
        return true;
    };
    // Beginning an edit or a new line marks the window as modified. For a new line it also fills
    // the defaults, with FSatirDegisiyor set so that these writes do not start a price calculation
    // on a row that has no product yet.
    connect(FSatirlar, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        if (aState == TDataSetState::dsEdit || aState == TDataSetState::dsInsert)
            InputControlManager()->SetModified(true);
        if (aState != TDataSetState::dsInsert)
            return;
        // A new line: one piece, the last line's discount rates.
        FSatirDegisiyor = true;
        const int edit = FSatirlar->EditRow();
        // Finds the line to copy discounts from. A new row at the end takes the one above it: with
        // three lines it is row 3, so row 2 is used. A row inserted elsewhere takes the last row.
        // For the first line of an invoice the result is -1 and the discounts are 0.
        const int son = edit == FSatirlar->rowCount() - 1 ? edit - 1 : FSatirlar->rowCount() - 1;
        for (int i = 0; i < 4; ++i)
            FSonIskonto[i] = son >= 0 ? FSatirlar->Value(son, fIskonto1 + i).toDouble() : 0;
        FSatirlar->SetValue(fMiktar, 1);
        for (int c : {fMalFazlasi, fBrutFiyat, fDepocuFiyat, fKdvOrani, fEczaciKari, fTutar, fFiyat})
            FSatirlar->SetValue(c, 0.0);
        for (int i = 0; i < 4; ++i)
            FSatirlar->SetValue(fIskonto1 + i, FSonIskonto[i]);
        FSatirDegisiyor = false;
        // Opens the barcode cell for the new line; LoadLineList closes it again, so the barcode of
        // a stored line cannot be entered.
        FSatirlar->Column(fBarkod).Focusable = true;
    });
    // Reacts to a single cell of the row being edited. Changes that span several columns, come
    // from another row or were written by code under FSatirDegisiyor are passed over, which also
    // keeps the results of a recalculation from starting the next one.
    connect(FSatirlar, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &aFrom, const QModelIndex &aTo) {
        if (FSatirDegisiyor || !FSatirlar->IsEditing() || aFrom.column() != aTo.column() ||
            aFrom.row() != FSatirlar->EditRow())
            return;
        const int row = aFrom.row();
        const int column = aFrom.column();
        if (column == fBarkod) {
            // Once the editor has gone: the product may replace the row.
            QTimer::singleShot(0, this, [this, row] { RunUserAction([this, row] { BarkodGirildi(row); }); });
        } else if (column == fBrutFiyat || column == fKdvOrani || column == fEczaciKari) {
            RunUserAction([this, row, column] { FiyatSutunuDegisti(row, column == fEczaciKari); });
        } else if (column == fMiktar || column == fMalFazlasi || (column >= fIskonto1 && column <= fIskonto4)) {
            RunUserAction([this, row] { FiyatSutunuDegisti(row, true); });
        }
    });
}

// Builds the toolbar and the menu items special to this window on top of what the base class
// offers. Visibility by type is not decided here but in TipeGoreGoster, UtsButonlari and
// DurumBandi, which find the actions by the names given here; a renamed action is no longer found
// there.
void TFFatura::CreateTools()
{
    Button(QStringLiteral("btnSeriGecici"))->setVisible(false);
    // Device tracking: shown once its client is ready (UtsButonlari).
    auto uts = [this](const char *aName, const char *aCaption, std::function<void()> aRun) {
        QAction *a = AddButton(QString::fromLatin1(aName), QString::fromUtf8(aCaption));
        connect(a, &QAction::triggered, this, UserAction(std::move(aRun)));
    };
    uts("btnUtsBildir", "Üts Bildir", [this] { NotifyUts(false); });
    uts("btnAlisIadeIptal", "Üts Alış Iade Iptal", [this] { NotifyUts(true); });
    uts("btnAlmakIstemiyorum", "Almak İstemiyorum", [this] { btnAlmakIstemiyorumClick(); });
    // Stays hidden until DurumBandi sees an invoice whose e-document has been sent.
    QAction *iptal = AddButton(QStringLiteral("btnIptal"), QStringLiteral("Fatura İptal"));
    iptal->setVisible(false);
    connect(iptal, &QAction::triggered, this, UserAction([this] { btnIptalClick(); }));
    // "Yeni" of the serial bar picks or opens the lot entry where the line asks for it.
    if (QAction *yeni = Button(QStringLiteral("btnSeriNew"))) {
        // The connection made by the base class has to go first, or one click would run both
        // handlers.
        disconnect(yeni, &QAction::triggered, this, nullptr);
        connect(yeni, &QAction::triggered, this, UserAction([this] { SeriEkle(); }));
    }
    QAction *lot = AddButton(QStringLiteral("btnUtsLotGiris"), QStringLiteral("Üts Lot Giriş"), false);
    SeriBar()->addAction(lot);
    connect(lot, &QAction::triggered, this, UserAction([this] { btnUtsLotGirisClick(); }));
    if (QAction *print = Button(QStringLiteral("btnPrint")))
        print->setText(QStringLiteral("Yazdır"));
    btnEArsivPortal = AddButton(QStringLiteral("btnEArsivPortal"), QStringLiteral("E-Arşiv Portal"));
    connect(btnEArsivPortal, &QAction::triggered, this, UserAction([this] { btnEArsivPortalClick(); }));

    // Bulk expiry and batch entry of the focused line's packs (its window by class name).
    if (QAction *miad = Button(QStringLiteral("btnSeriMiad")))
        connect(miad, &QAction::triggered, this, UserAction([this] {
                    const QString tid = FocusedLineTransientId();
                    if (tid.isEmpty())
                        return;
                    // The service is cast to TStokFisServiceCore before it becomes a number. The
                    // number carries no type, so the receiver must turn it back into that same
                    // class; a pointer to a derived class can have another address than its base
                    // part.
                    TFRepoHareket::Execute(QStringLiteral("TFTopluMiadGirisi"), this, 0, false, false,
                                           TFormParameters{{QStringLiteral("StokHarTransID"), tid},
                                                           {QStringLiteral("OwnerStokFisTipi"), int(FisTipi())},
                                                           {QStringLiteral("StokFisServicePointer"),
                                                            quintptr(static_cast<TStokFisServiceCore *>(FFaturaService.get()))}},
                                           fskModal);
                    LoadLineList(tid);
                }));
    // New items go before the first item the menu already has, which keeps them together at the
    // top. With an empty menu ilk is null, and Qt then appends them in the same order.
    QMenu *pop = popOzel();
    const QList<QAction *> urun = pop->actions();
    QAction *ilk = urun.isEmpty() ? nullptr : urun.first();
    // Each item is one action placed in two menus, so hiding or disabling it takes effect in both.
    auto item = [&](const char *aName, const char *aCaption, std::function<void()> aRun) {
        QAction *a = AddButton(QString::fromLatin1(aName), QString::fromUtf8(aCaption), false);
        pop->insertAction(ilk, a);
        popMain()->addAction(a);
        connect(a, &QAction::triggered, this, UserAction(std::move(aRun)));
        return a;
    };
    item("btnSeriDosyadanAl", "Seri Bilgilerini Dosyadan Al", [this] { SerileriDosyadanAl(); });
    QAction *seriBaski = item("btnSeriBilgileriYazdir", "Seçili İlaçların Seri Bilgileri", [this] { SeriBilgileriYazdir(); });
    item("btnSeriDosyayaKaydet", "Seçili İlaçların Seri Bilgilerini Dosyaya Kaydet", [this] { SerileriDosyayaKaydet(); });
    pop->insertSeparator(ilk);
    item("btnIadeyeAktar", "Seçili İlaçları Alış İade Faturasına Aktar", [this] { IadeyeAktar(); });
    QAction *takas = item("btnTakasaAktar", "Seçili İlaçları Takasa Aktar", [this] { TakasaAktarimi(); });
    QAction *perakende = item("btnPerakendeyeAktar", "Seçili İlaçları Perakendeye Aktar", [this] { PerakendeAktarimi(); });
    pop->insertSeparator(ilk);
    // The transfer window creates the invoice itself and returns its id. It is loaded only on an
    // Ok result with an id above 0; otherwise the current invoice stays open.
    QAction *xml = item("btnXmlAktar", "XML'den Aktar", [this] {
        std::shared_ptr<TFormResult> r = TFRepoHareket::Execute(QStringLiteral("TFIadeXmlAktar"), this, 0, true, true,
                                                                {}, fskModal);
        if (r && r->Result() == FormResultCode::Ok && r->GetValue(QStringLiteral("FaturaId")).toInt() > 0)
            LoadEntity(r->GetValue(QStringLiteral("FaturaId")).toInt());
    });
    pop->insertSeparator(ilk);
    // The states are worked out on each opening, because the registered windows and the document
    // type can differ from those at construction. With an account chosen, its id is also put into
    // the global context as text under "ActiveCariID"; without one the earlier value remains.
    connect(pop, &QMenu::aboutToShow, this, [this, takas, perakende, xml, seriBaski] {
        const TWindowRegistry &reg = TWindowRegistry::Instance();
        seriBaski->setEnabled(PencereAraclari::RaporOnizlemeVar());
        // The swap transfer picks a pharmacy account; the sale opens in the retail window.
        takas->setEnabled(reg.IsRegistered(QStringLiteral("TFCariSec")));
        perakende->setEnabled(reg.IsRegistered(QStringLiteral("TFPerakendeSatis")));
        xml->setVisible(FisTipi() == sftAlisIadeFaturasi);
        xml->setEnabled(reg.IsRegistered(QStringLiteral("TFIadeXmlAktar")));
        if (sbeCari->CurrentItemId() > 0)
            GlobalContextList().SetValue(QStringLiteral("ActiveCariID"), QString::number(sbeCari->CurrentItemId()));
    });
}

// The type may be set after construction, so the parts that depend on it are arranged when the
// window is shown.
void TFFatura::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    TipeGoreGoster();
}

// Adapts title, panels, buttons and permission section to the type. It runs on showing, and
// LoadEntity calls it again if the window is already visible, since a loaded invoice can switch
// the type. FYetkiBolumKodu set here is the section that saving and deleting check, so it must
// follow FisTipi.
void TFFatura::TipeGoreGoster()
{
    const bool iade = FisTipi() == sftAlisIadeFaturasi;
    FYetkiBolumKodu = iade ? QStringLiteral("alışlar.alışiadefaturası") : QStringLiteral("alışlar.alışfaturası");
    setWindowTitle(iade ? QStringLiteral("Alış İade Faturası") : QStringLiteral("Alış Faturası"));
    pnlHeaderAlisFaturasi->setVisible(!iade);
    pnlHeaderAlisIadeFaturasi->setVisible(iade);
    // An integrator is in use when the parameter has another value than efktKullanilmayacak. The
    // e-document box appears with one, the portal button just without one and on returns.
    const bool entegrator = FFaturaService->ProgramParametreleri().EFaturaKullanimTipi != efktKullanilmayacak;
    gbxEBelge->setVisible(entegrator);
    if (QAction *a = Button(QStringLiteral("btnSeriDosyadanAl")))
        a->setVisible(iade);
    // Both the purchase and its return print, each with its shipped design
    // (the base keeps its "Liste" hidden).
    if (QAction *a = Button(QStringLiteral("btnPrint")))
        a->setVisible(true);
    // A return without an integrator may go to the e-archive portal.
    btnEArsivPortal->setVisible(iade && !entegrator);
    // Transfers to a return, a swap or a retail sale start from purchased goods, so a return does
    // not offer them.
    for (const char *name : {"btnIadeyeAktar", "btnTakasaAktar", "btnPerakendeyeAktar"})
        if (QAction *a = Button(QString::fromLatin1(name)))
            a->setVisible(!iade);
    // Windows are opened by class name, so a button is enabled only if its class is registered.
    // The same test guards the selection, print and expiry buttons below.
    btnVadeGiris->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFFaturaVadeGirisi")));
    btnFaturaOwnerIade->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFFaturaOwnerIade")));
    if (QAction *s = Button(QStringLiteral("btnSelect")))
        s->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFFaturaSec")));
    // Set once: KontrolleriDoldur creates the same provider when an invoice is filled in first,
    // and whichever runs first wins.
    if (!sbeCari->Provider())
        sbeCari->SetProvider(std::make_shared<TCariSearchButtonProvider>(FFaturaService->CariService(), chtDepolar));
    if (QAction *p = Button(QStringLiteral("btnPrint")))
        p->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFRaporOnizleme")));
    if (QAction *m = Button(QStringLiteral("btnSeriMiad")))
        m->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFTopluMiadGirisi")));
    UtsButonlari();
    DurumBandi();
    sbeCari->setFocus();
}

// Shows the device tracking actions once TDM reports the client ready. Cancelling a return belongs
// to returns and refusing goods to purchases. The actions are used without a null check because
// CreateTools has created them. The lot window differs too: the exit one for a return, the entry
// one for a purchase.
void TFFatura::UtsButonlari()
{
    const bool iade = FisTipi() == sftAlisIadeFaturasi;
    const bool hazir = TDM::IsUtsReadyToUse();
    Button(QStringLiteral("btnUtsBildir"))->setVisible(hazir);
    Button(QStringLiteral("btnAlisIadeIptal"))->setVisible(hazir && iade);
    Button(QStringLiteral("btnAlmakIstemiyorum"))->setVisible(hazir && !iade);
    QAction *lot = Button(QStringLiteral("btnUtsLotGiris"));
    lot->setVisible(hazir);
    lot->setEnabled(TWindowRegistry::Instance().IsRegistered(iade ? QStringLiteral("TFTopluUtsCikis")
                                                                  : QStringLiteral("TFTopluUtsGiris")));
}

// Brings the cancel and delete buttons and the band into line with the state of the e-document.
// Until it is sent the invoice may be deleted and there is nothing to cancel. Once sent it is the
// other way round, and after a cancellation neither is possible.
void TFFatura::DurumBandi()
{
    const TFatura *f = FFaturaService->Entity();
    if (QAction *iptal = Button(QStringLiteral("btnIptal"))) {
        iptal->setVisible(f && f->EBelgeGonderildi());
        iptal->setEnabled(f && f->EBelgeGonderildi() && !f->IsIptal());
    }
    QAction *sil = Button(QStringLiteral("btnDelete"));
    if (!f || !f->EBelgeGonderildi()) {
        if (sil)
            sil->setEnabled(true);
        return;
    }
    if (sil)
        sil->setEnabled(false);
    // Cancelled is tested before rejected, so an invoice that is both shows the cancelled text.
    // Status codes 9988 and 6 both lead to the rejected text.
    if (f->IsIptal()) {
        pnlOnaylanmis->setText(QStringLiteral("İptal Edilmiş Fatura (DEĞİŞTİRİLEMEZ)"));
        pnlOnaylanmis->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold"));
        pnlOnaylanmis->show();
    } else if (f->EBelgeDurumKodu() == 9988 || f->EBelgeDurumKodu() == 6) {
        pnlOnaylanmis->setText(QStringLiteral("Alıcısı tarafından RED edilmiş fatura (DEĞİŞTİRİLEMEZ)"));
        pnlOnaylanmis->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold"));
        pnlOnaylanmis->show();
    }
}

// Locks or opens header, lines and serials together. Delete is only switched off here and not on
// again; DurumBandi does that, which is why NewEntity and LoadEntity call it after this method.
void TFFatura::SetEditable(bool aValue)
{
    tsFisBilgileri()->setEnabled(aValue);
    MasterGrid()->SetDataOptions(aValue, aValue, aValue, true);
    SeriGrid()->SetDataOptions(aValue, aValue, aValue, true);
    if (!aValue)
        if (QAction *sil = Button(QStringLiteral("btnDelete")))
            sil->setEnabled(false);
}

// --- life cycle ---------------------------------------------------------------------

void TFFatura::NewEntity()
{
    // A type set beforehand is kept, so a return window starts a new return. Anything that is
    // neither purchase nor return becomes a purchase.
    if (FisTipi() != sftAlisFaturasi && FisTipi() != sftAlisIadeFaturasi)
        SetFisTipi(sftAlisFaturasi);
    try {
        FFaturaService->New(FisTipi(), true);
    } catch (const Exception &) {
        // No number series for the type: the user types the invoice's number.
        FFaturaService->New(FisTipi(), false);
    }
    FFaturaService->Entity()->SetFisTipi(FisTipi());
    FFaturaService->Entity()->SetTarih(QDateTime::currentDateTime());
    // Reset before the lines are read, because LoadLineList takes the read-only state of the
    // amount columns from this flag and the previous invoice may have left it on.
    FFaturaService->TutarMudahaleEdilsin = false;
    KontrolleriDoldur();
    pnlOnaylanmis->hide();
    SetEditable(true);
    DurumBandi();
    LoadLineList();
    ClearSummaryDisplay();
    // Comes last, since filling the controls and the grid may itself mark the window as modified.
    // An untouched new invoice then closes without counting as changed.
    InputControlManager()->SetModified(false);
}

// Loads an invoice and lets the window take on its type. The two checks come before the controls
// are touched, so a missing invoice or one of another type raises an error while the old values
// are still displayed. The type is set before the controls and lines are filled, as both work with
// FisTipi.
void TFFatura::LoadEntity(int aId)
{
    FFaturaService->Load(aId);
    TFatura *f = FFaturaService->Entity();
    if (!f)
        throw Exception(QStringLiteral("Fatura bulunamadı!"));
    // Only the form's own type: a purchase is never edited as a return.
    if (f->FisTipi() != sftAlisFaturasi && f->FisTipi() != sftAlisIadeFaturasi)
        throw Exception(QStringLiteral("Bu belge bir alış veya alış iade faturası değil!"));
    SetFisTipi(f->FisTipi());
    FFaturaService->TutarMudahaleEdilsin = f->TutarMudahaleEdilsin();
    SetEditable(!f->EBelgeGonderildi());
    KontrolleriDoldur();
    // The band needs both a sent e-document and an integrator in use; without one the invoice is
    // still locked by SetEditable above, but shows no band.
    pnlOnaylanmis->setVisible(f->EBelgeGonderildi() &&
                              FFaturaService->ProgramParametreleri().EFaturaKullanimTipi != efktKullanilmayacak);
    DurumBandi();
    cbxIsIrsaliye->setVisible(f->IsIrsaliye());
    // A hidden window is left alone here, as showEvent arranges it later.
    if (isVisible())
        TipeGoreGoster();
    LoadLineList();
    InputControlManager()->SetModified(false);
}

// Copies the invoice into the header controls. FYukleniyor is on meanwhile, so the account
// handler, the number search and the amount warning take no action. The scope guard switches it
// off again even if a call throws; left on, it would silence these handlers for good.
void TFFatura::KontrolleriDoldur()
{
    const TFatura *f = FFaturaService->Entity();
    FYukleniyor = true;
    const auto geri = qScopeGuard([this] { FYukleniyor = false; });
    if (!sbeCari->Provider())
        sbeCari->SetProvider(std::make_shared<TCariSearchButtonProvider>(FFaturaService->CariService(), chtDepolar));
    edtFisNo->setText(f->No());
    dedTarih->SetDate(f->Tarih().date());
    edtAciklama->setText(f->Aciklama());
    edtAdres1->setText(f->Adres1());
    edtAdres2->setText(f->Adres2());
    edtIlce->setText(f->Ilce());
    edtSehir->setText(f->Sehir());
    edtVergiDairesi->setText(f->VergiDairesi());
    edtVergiNumarasi->setText(f->VergiNumarasi());
    cbxEBelgeTipi->setCurrentIndex(int(f->EBelgeTipi()));
    cbxEBelgeGonderimSekli->setCurrentIndex(int(f->EBelgeGonderimSekli()));
    cbxKdvDurumu->setCurrentIndex(int(f->KdvDurumu()));
    chkTutarMudahaleEdilsin->setChecked(f->TutarMudahaleEdilsin());
    cedYuvarlama->SetValue(f->Yuvarlama());
    cbxIsIrsaliye->setChecked(f->IsIrsaliye());
    if (f->Cari())
        sbeCari->ShowItemId(f->Cari()->Id());
    else
        sbeCari->ShowItemId(-1);
    // Called directly because the Changed handler is muted. It fills the branch list and selects
    // the invoice's branch, but keeps the address fields just written from the invoice.
    CariDegisti(true);
}

// Follows the chosen account. While loading it deals with the branches alone. After a choice by
// the user it also takes over address, tax data and mail from the card, and with an integrator
// sets the e-document type. A cleared account empties the branch list but leaves the address
// fields as they are.
void TFFatura::CariDegisti(bool aYukleniyor)
{
    lcbSube->clear();
    auto *cari = dynamic_cast<TCari *>(sbeCari->CurrentItemObject());
    const TFatura *f = FFaturaService->Entity();
    if (cari) {
        for (TCariSube *s : cari->Subeler().Items())
            lcbSube->addItem(s->Adi(), s->Id());
    }
    lcbSube->setEnabled(lcbSube->count() > 0);
    if (aYukleniyor) {
        if (f && f->Sube())
            lcbSube->setCurrentIndex(lcbSube->findData(f->Sube()->Id()));
        return;
    }
    if (!cari)
        return;
    lcbSube->setCurrentIndex(lcbSube->count() > 0 ? 0 : -1);
    edtAdres1->setText(cari->Adres1());
    edtAdres2->setText(cari->Adres2());
    edtIlce->setText(cari->Ilce() ? cari->Ilce()->Aciklama() : QString());
    edtSehir->setText(cari->Sehir() ? cari->Sehir()->Aciklama() : QString());
    edtVergiDairesi->setText(cari->VergiDairesi());
    edtVergiNumarasi->setText(cari->VergiNosu());
    edtEMail->setText(cari->Email());
    const TEFaturaKullanimTipi entegrator = FFaturaService->ProgramParametreleri().EFaturaKullanimTipi;
    if (entegrator != efktKullanilmayacak) {
        // An account not yet known as a registered user is asked of the
        // integrator; a registered one is stored marked at once.
        if (!cari->EFaturaKullanicisi()) {
            EFaturaMukellefi::Kontrol(entegrator, *cari, cari->VergiNosu());
            if (cari->EFaturaKullanicisi())
                FFaturaService->CariService().Save(cari);
        }
        if (cari->EFaturaKullanicisi())
            cbxEBelgeTipi->setCurrentIndex(ebtEFatura);
        // With an integrator the type is tied to the account's registration, so the user cannot
        // pick another one.
        cbxEBelgeTipi->setEnabled(false);
    }
}

// Copies the header controls into the invoice before a save. The rounding is missing on purpose of
// the flow: YuvarlamaDegisti has already written it to the entity.
void TFFatura::KontrolleriFaturayaYaz()
{
    TFatura *f = FFaturaService->Entity();
    f->SetFisTipi(FisTipi());
    f->SetNo(edtFisNo->text().trimmed());
    const QDate gun = dedTarih->Date();
    // The date field knows no time, so just the day is replaced. An invoice of 3 May 10:30 moved
    // to 5 May keeps 10:30. If the day is the same, the stored date is not touched, and an invalid
    // date leaves it as it was.
    if (gun.isValid() && gun != f->Tarih().date())
        f->SetTarih(QDateTime(gun, f->Tarih().isValid() ? f->Tarih().time() : QTime::currentTime()));
    f->SetAciklama(edtAciklama->text());
    f->SetAdres1(edtAdres1->text());
    f->SetAdres2(edtAdres2->text());
    f->SetIlce(edtIlce->text());
    f->SetSehir(edtSehir->text());
    f->SetVergiDairesi(edtVergiDairesi->text());
    f->SetVergiNumarasi(edtVergiNumarasi->text());
    // A combo without a selection reports -1; std::max turns that into 0, the first item, so no
    // value outside the enum is stored.
    f->SetEBelgeTipi(TEBelgeTipi(std::max(0, cbxEBelgeTipi->currentIndex())));
    f->SetEBelgeGonderimSekli(TEBelgeGonderimSekli(std::max(0, cbxEBelgeGonderimSekli->currentIndex())));
    f->SetKdvDurumu(TKdvDurumu(std::max(0, cbxKdvDurumu->currentIndex())));
    f->SetTutarMudahaleEdilsin(chkTutarMudahaleEdilsin->isChecked());
    const int cariId = sbeCari->CurrentItemId();
    TCari *cari = cariId > 0 ? FFaturaService->FindCariById(cariId) : nullptr;
    f->SetCari(cari);
    // The branch is searched among the chosen account's own branches. If the account is empty or
    // none matches, it is set to null, so a branch of the previous account cannot stay on the
    // invoice.
    TCariSube *sube = nullptr;
    if (cari && lcbSube->currentIndex() >= 0)
        for (TCariSube *s : cari->Subeler().Items())
            if (s->Id() == lcbSube->currentData().toInt())
                sube = s;
    f->SetSube(sube);
    // Mail and tax number typed here are written back to the account card too. A blank field is
    // skipped, so it does not erase what the card has.
    if (cari && !edtEMail->text().isEmpty())
        cari->SetEmail(edtEMail->text());
    if (cari && !edtVergiNumarasi->text().isEmpty())
        cari->SetVergiNosu(edtVergiNumarasi->text());
}

// The common save, used by the toolbar, a posted or deleted line and a scanned product. The
// permission is checked before the controls are copied, so a refusal leaves the invoice entity
// unchanged. An id above 0 asks for the right to edit, otherwise for the right to create, both for
// the date in the header.
void TFFatura::FaturayiKaydet()
{
    TFatura *f = FFaturaService->Entity();
    const QDate gun = dedTarih->Date();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(f && f->Id() > 0 ? yatDuzelt : yatYeni, FYetkiBolumKodu,
                                                            QDateTime(gun, QTime(12, 0)));
    KontrolleriFaturayaYaz();
    FFaturaService->Save();
    // Shown again because the service may have set or changed the number while saving.
    edtFisNo->setText(FFaturaService->Entity()->No());
    cbxIsIrsaliye->setVisible(FFaturaService->Entity()->IsIrsaliye());
    InputControlManager()->SetModified(false);
    // The grid is read again once the post that saved has finished.
    QTimer::singleShot(0, this, [this] { SatirYenidenYukle(); });
}

// Runs from the event loop after a save. If the user has already begun another row by then, it
// does nothing, as reopening the model would throw away what is being typed. The line in focus is
// found again by its TransientId, since row numbers may have changed.
void TFFatura::SatirYenidenYukle()
{
    if (FSatirlar->IsEditing())
        return;
    LoadLineList(FocusedLineTransientId());
}

// The focused line is noted before saving and restored by the reload. FinishSave comes last and
// reads the id from the entity, because a new invoice has none before the save.
void TFFatura::SaveEntity()
{
    const QString focused = FocusedLineTransientId();
    FaturayiKaydet();
    LoadLineList(focused);
    FinishSave(FFaturaService->Entity()->Id());
}

// Deletes the stored invoice after a confirmation and starts a new one. An invoice with no id yet
// has nothing to delete. It is refreshed first, so that the permission check and the number in the
// question use the stored date and number and not edited ones.
void TFFatura::btnDeleteClick()
{
    TFatura *f = FFaturaService->Entity();
    if (!f || f->Id() <= 0)
        return;
    FFaturaService->RefreshOnlyEntity(f);
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, FYetkiBolumKodu, f->Tarih());
    const QString text = QStringLiteral("LÜTFEN OKUYUNUZ!\r\n[") + f->No() +
                         QStringLiteral("] Numaralı Fatura Silinecektir!") + QStringLiteral("\r\n") +
                         QStringLiteral("Fatura Tutarı Deponun Alacağından Düşecektir!") + QStringLiteral("\r\n") +
                         QStringLiteral("Belirtilen Şartlar Altında Bu Fatura İptal Edilecektir!") +
                         QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                         QStringLiteral("Not: Eğer Varsa Faturanın Ödemeleride Silinecektir!") + QStringLiteral("\r\n") +
                         QStringLiteral("Onaylıyormusunuz?");
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), text, mbNo))
        return;
    FFaturaService->Delete(f);
    NewEntity();
}

void TFFatura::btnSelectClick()
{
    int cariId = sbeCari->CurrentItemId();
    // Without an account in the header the list opens on the default one from the pharmacy
    // parameters.
    if (cariId <= 0)
        cariId = FFaturaService->EczaneParametreleri().DefEczDepoID;
    std::shared_ptr<TSelectionResult<int>> r = TFRepoSecim::ExecuteAsSelector(
        QStringLiteral("TFFaturaSec"), this,
        {{QStringLiteral("MultiSelect"), QStringLiteral("true")},
         {QStringLiteral("InitialFaturaTipi"), int(FisTipi())},
         {QStringLiteral("InitialCariId"), cariId}});
    if (!r || r->Result() != FormResultCode::Ok)
        return;
    // The selector allows several rows, but the window holds one invoice: the first id above 0 is
    // loaded and the rest are ignored.
    for (int id : r->SelectedItems())
        if (id > 0) {
            LoadEntity(id);
            return;
        }
}

// Typing the number of an existing invoice opens that invoice. The number is looked up within the
// account and type, so it needs an account first. If the match is the invoice already open,
// nothing is loaded, so leaving the field does not discard unsaved changes.
void TFFatura::FisNoGirildi()
{
    const QString no = edtFisNo->text().trimmed();
    const int cariId = sbeCari->CurrentItemId();
    if (FYukleniyor || no.isEmpty() || cariId <= 0)
        return;
    TCari *cari = FFaturaService->FindCariById(cariId);
    TFatura *bulunan = FFaturaService->FindFaturaByNo(cari, no, FisTipi());
    if (bulunan && bulunan->Id() != FFaturaService->Entity()->Id())
        LoadEntity(bulunan->Id());
}

// --- lines ----------------------------------------------------------------------------

void TFFatura::LoadLineList(const QString &aTransientId)
{
    // Opens the model with a new source, which reads the service's lines again. The column
    // settings are applied anew after that, then the focus goes to the line with aTransientId, or
    // to the first line if the id is empty or not found.
    FSatirlar->Open(std::make_unique<TFaturaSatirKaynagi>(*this));
    for (int i = 0; i < fAlanSayisi; ++i) {
        auto &c = FSatirlar->Column(i);
        c.Visible = i < fTransientId;
        if (i < fTransientId)
            c.Caption = QString::fromUtf8(kBasliklar[i]);
    }
    FSatirlar->Column(fStokRaf).Visible = RafTakip();
    FSatirlar->Column(fStokRaf).Caption = QStringLiteral("Rafı");
    FSatirlar->Column(fStokRaf).Properties = QStringLiteral("EntityComboBox");
    FSatirlar->Column(fUrunAdi).Focusable = false;
    // Closed for stored lines; the StateChanged handler opens it when a new line begins.
    FSatirlar->Column(fBarkod).Focusable = false;
    FSatirlar->Column(fTutar).ReadOnly = !FFaturaService->TutarMudahaleEdilsin;
    FSatirlar->Column(fKdvTutari).ReadOnly = !FFaturaService->TutarMudahaleEdilsin;
    for (int c : {fMiktar, fMalFazlasi})
        FSatirlar->Column(c).DisplayFormat = QStringLiteral(",0");
    for (int c : {fBrutFiyat, fDepocuFiyat, fKdvTutari, fIskonto1, fIskonto2, fIskonto3, fIskonto4, fTutar})
        FSatirlar->Column(c).DisplayFormat = QStringLiteral(",0.00");
    FSatirlar->Column(fEczaciKari).DisplayFormat = QStringLiteral(",0.000000000");
    FSatirlar->Column(fKdvOrani).DisplayFormat = QStringLiteral(",0");
    // The first call attaches the model. Later calls keep it and just pass on the column settings
    // changed above.
    if (MasterGrid()->DataSource() != FSatirlar)
        MasterGrid()->SetDataSource(FSatirlar);
    else
        MasterGrid()->ApplyColumnProperties();
    // Must follow the step above, which can give the columns new delegates. The shelf delegate
    // below is looked up at this point for the same reason.
    BarkodOkuyucusu();
    if (auto *raf = qobject_cast<kalmora::ui::TEntityComboBoxDelegate *>(MasterGrid()->itemDelegateForColumn(fStokRaf))) {
        if (!FRafService)
            FRafService = std::make_unique<TStokRafService>(FFaturaService->ObjectManager());
        raf->Properties().SetProvider(std::make_shared<TStokRafProvider>(*FRafService, QStringLiteral("Aciklama")), false,
                                      true, raf, QStringLiteral("StokRafId"));
    }
    int row = 0;
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (!aTransientId.isEmpty() && FSatirlar->Value(r, fTransientId).toString() == aTransientId)
            row = r;
    if (FSatirlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(row, fMiktar));
    // The serials and part of the totals belong to the current line, so both are refreshed after
    // the current cell has been set.
    SeriHareketleriniYenile();
    UpdateSummaryDisplay();
}

QString TFFatura::SatirAlani(int aRow, const char *aField) const
{
    return FSatirlar->FieldValue(aRow, QString::fromLatin1(aField)).toString();
}

// Puts the scanner delegate on the barcode column unless it is already there, so repeated reloads
// do not connect the signal twice. A view does not own its column delegates: the new one belongs
// to the grid as its child, and the replaced one is deleted once control is back in the event
// loop.
void TFFatura::BarkodOkuyucusu()
{
    if (qobject_cast<kalmora::ui::TKarekodHucreDelegate *>(MasterGrid()->itemDelegateForColumn(fBarkod)))
        return;
    auto *okuyucu = new kalmora::ui::TKarekodHucreDelegate(MasterGrid());
    if (QAbstractItemDelegate *eski = MasterGrid()->itemDelegateForColumn(fBarkod))
        eski->deleteLater();
    MasterGrid()->setItemDelegateForColumn(fBarkod, okuyucu);
    // The cell keeps the barcode; the scan's parts wait here for BarkodGirildi.
    connect(okuyucu, &kalmora::ui::TKarekodHucreDelegate::Okundu, this,
            [this](const QModelIndex &, const TKarekod &aKod) { FOkunanKod = aKod; });
}

// Resolves the barcode of a new line into a product. It runs delayed, so it checks first that the
// same row is still being edited. A row that already has a product is left alone. A known product
// goes to SetLineFromProduct with the pack's data, an unknown one to the product definition first.
void TFFatura::BarkodGirildi(int aRow)
{
    if (!FSatirlar->IsEditing() || FSatirlar->EditRow() != aRow)
        return;
    const QString metin = FSatirlar->Value(aRow, fBarkod).toString().trimmed();
    if (metin.isEmpty() || FSatirlar->Value(aRow, fStokId).toInt() > 0)
        return;
    // The scan as the reader read it while the cell holds its barcode;
    // text typed or pasted into the cell otherwise.
    const TKarekod kod = !FOkunanKod.IsEmpty() && FOkunanKod.Barkod == metin ? FOkunanKod : TKarekod::Coz(metin);
    // The scan is used up here; a later line with the same barcode typed by hand must not inherit
    // this pack's serial number. kod is a copy, so the references below stay valid.
    FOkunanKod = TKarekod();
    const QString &barkod = kod.Barkod;
    const QString &seriNo = kod.SeriNo;
    const QString &partiNo = kod.PartiNo;
    const QDate &miad = kod.MiadTarihi;
    const QDateTime miadTarihi = miad.isValid() && miad != Tools::EmptyDate() ? QDateTime(miad, QTime(0, 0)) : QDateTime();
    TStok *stok = FFaturaService->FindStokByBarkod(barkod);
    if (!stok) {
        // Writing the plain barcode back would otherwise count as a new entry and start this
        // method again.
        FSatirDegisiyor = true;
        FSatirlar->SetValue(fBarkod, barkod);
        FSatirDegisiyor = false;
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), barkod}, yeni);
        // Read with a refresh, because the product may have been stored a moment ago by the
        // definition window.
        stok = id > 0 ? FFaturaService->FindStokByIdRefreshed(id) : nullptr;
        if (!stok) {
            // No product was defined: the row stays open and the cursor returns to the barcode for
            // another try.
            MasterGrid()->setCurrentIndex(FSatirlar->index(aRow, fBarkod));
            return;
        }
        // Expiry, batch and serial number go along only if Tanimla reports yeni; otherwise just
        // the barcode is passed.
        SetLineFromProduct(stok, barkod, yeni ? miadTarihi : QDateTime(), yeni ? partiNo : QString(),
                           yeni ? seriNo : QString());
        return;
    }
    SetLineFromProduct(stok, barkod, miadTarihi, partiNo, seriNo);
}

// Puts a product on the invoice in one of two ways. Without a suggested price and without an
// existing line for it, the row is filled and left open for the user. Otherwise the line is stored
// and the invoice saved at once, with one more piece if the product is already there. A null
// product changes nothing.
void TFFatura::SetLineFromProduct(TStok *aStok, const QString &aSeriBarkod, const QDateTime &aMiad,
                                  const QString &aParti, const QString &aSeriNo)
{
    if (!aStok)
        return;
    const TFatura *f = FFaturaService->Entity();
    const TFaturaFiyatOnerisi o = FaturaFiyatOner(*FFaturaService, *aStok, FisTipi(), f->Tarih());
    TStokHareket *satiri = FFaturaService->FindStokHareketByStokAndHareketTipi(aStok->Id(), HareketTipi());
    if (o.BrutFiyat <= 0 && !satiri) {
        // The user completes the price.
        if (!FSatirlar->IsEditing())
            FSatirlar->Append();
        // Keeps the writes below from triggering the barcode lookup and a recalculation with each
        // value.
        FSatirDegisiyor = true;
        FSatirlar->SetValue(fStokId, aStok->Id());
        FSatirlar->SetValue(fStokTipi, int(aStok->StokTipi()));
        FSatirlar->SetValue(fBarkod, aStok->Barkod1());
        FSatirlar->SetValue(fUrunAdi, aStok->UrunAdi());
        FSatirlar->SetValue(fMiktar, 1);
        FSatirlar->SetValue(fKdvOrani, aStok->KdvOrani());
        FSatirlar->SetValue(fFiyat, 0.0);
        FSatirlar->SetValue(fBrutFiyat, 0.0);
        FSatirlar->SetValue(fDepocuFiyat, o.DepocuFiyat);
        FSatirlar->SetValue(fEczaciKari, o.KarOrani);
        // The scanned pack waits in these hidden fields until the user posts the row; Post then
        // hands it to the service together with the line.
        FSatirlar->SetValue(fSeriBarkod, aSeriBarkod);
        FSatirlar->SetValue(fSeriNo, aSeriNo);
        FSatirlar->SetValue(fPartiNo, aParti);
        FSatirlar->SetValue(fMiadTarihi, aMiad);
        const TStokRaf *raf = RafTakip() ? aStok->Rafi() : nullptr;
        FSatirlar->SetValue(fStokRafId, raf ? raf->Id() : 0);
        FSatirlar->SetValue(fStokRaf, raf ? raf->Aciklama() : QString());
        FSatirDegisiyor = false;
        MasterGrid()->setCurrentIndex(FSatirlar->index(FSatirlar->EditRow(), fMiktar));
        return;
    }
    // A priced product is a stored line at once, with the carried discounts.
    double iskonto[4] = {FSonIskonto[0], FSonIskonto[1], FSonIskonto[2], FSonIskonto[3]};
    // The open row is given up, because the line is now stored through the service and would
    // otherwise appear twice. Its discounts are read first, as the user may have changed them.
    // Moving the focus to the grid closes an active cell editor before Cancel takes its row away.
    if (FSatirlar->IsEditing()) {
        for (int i = 0; i < 4; ++i)
            iskonto[i] = FSatirlar->Value(FSatirlar->EditRow(), fIskonto1 + i).toDouble();
        QWidget *editor = MasterGrid()->ActiveEditor();
        if (editor)
            MasterGrid()->setFocus();
        FSatirlar->Cancel();
    }
    TStokHareketiDto dto;
    dto.FisTipi = FisTipi();
    dto.HareketTipi = HareketTipi();
    dto.StokId = aStok->Id();
    dto.StokTipi = aStok->StokTipi();
    dto.Miktar = 1;
    dto.BrutFiyat = o.BrutFiyat;
    dto.DepocuFiyat = o.DepocuFiyat;
    dto.KdvOrani = aStok->KdvOrani();
    dto.EczaciKari = o.KarOrani;
    if (const TStokRaf *raf = RafTakip() ? aStok->Rafi() : nullptr)
        dto.StokRafId = raf->Id();
    dto.Iskonto1 = iskonto[0];
    dto.Iskonto2 = iskonto[1];
    dto.Iskonto3 = iskonto[2];
    dto.Iskonto4 = iskonto[3];
    // A merged line keeps its own values (the price typed for it too); one piece more.
    if (TStokHareket *h = satiri)
        for (const auto &d : FFaturaService->GetStokHareketleri())
            if (d->TransientId == h->TransientId()) {
                dto = *d;
                dto.Miktar += 1;
            }
    FaturaSatiriniYenidenHesapla(*FFaturaService, *aStok, FisTipi(), dto, false, false);
    FFaturaService->AddUpdateStokHareketi(dto, aSeriBarkod, aSeriNo, aParti, aMiad, !dto.TransientId.isEmpty() ? false : true,
                                          0, false);
    // Saving needs the line in the service, so it follows AddUpdateStokHareketi. The reload then
    // moves the focus to the line just added or increased.
    FaturayiKaydet();
    LoadLineList(dto.TransientId);
}

// Recalculates the row being edited after one of its values changed and writes the results back.
// The values are still only in the grid; the service gets them when the row is posted. A row
// without a product is skipped, as there is nothing to calculate from.
void TFFatura::FiyatSutunuDegisti(int aRow, bool aKarDegisti)
{
    const int stokId = FSatirlar->Value(aRow, fStokId).toInt();
    TStok *stok = stokId > 0 ? FFaturaService->FindStokById(stokId) : nullptr;
    if (!stok)
        return;
    QVariantList v;
    for (int c = 0; c < fAlanSayisi; ++c)
        v << FSatirlar->Value(aRow, c);
    TStokHareketiDto dto = SatirDto(v, FisTipi());
    const bool fiyat = !aKarDegisti || FSatirlar->Value(aRow, fEczaciKari) != v.value(fEczaciKari);
    FaturaSatiriniYenidenHesapla(*FFaturaService, *stok, FisTipi(), dto, fiyat || aKarDegisti, aKarDegisti);
    // The profit column written below is itself watched by dataChanged, so without this flag the
    // method would call itself. The guard clears it on leaving, also after an exception.
    FSatirDegisiyor = true;
    const auto geri = qScopeGuard([this] { FSatirDegisiyor = false; });
    FSatirlar->SetValue(fEczaciKari, dto.EczaciKari);
    FSatirlar->SetValue(fDepocuFiyat, dto.DepocuFiyat);
    // Amounts the user may type himself are not overwritten; the other results are still updated.
    if (!FFaturaService->TutarMudahaleEdilsin) {
        FSatirlar->SetValue(fTutar, dto.Tutar);
        FSatirlar->SetValue(fKdvTutari, dto.KdvTutari);
    }
    FSatirlar->SetValue(fFiyat, dto.Fiyat);
}

// Plus and minus change the quantity of the current line by one and post it, which saves the
// invoice. Other keys, or no valid row, go to the base class. The key counts as handled even if
// nothing changes: at quantity 1, minus would give 0, so the line stays as it is.
void TFFatura::HandleGridPlusMinus(int &aKey, bool &aHandled)
{
    const int row = MasterGrid()->currentIndex().row();
    if (row < 0 || row >= FSatirlar->rowCount() || (aKey != Qt::Key_Plus && aKey != Qt::Key_Minus)) {
        TFRepoStokHareket::HandleGridPlusMinus(aKey, aHandled);
        return;
    }
    aHandled = true;
    const double miktar = FSatirlar->Value(row, fMiktar).toDouble() + (aKey == Qt::Key_Plus ? 1 : -1);
    if (miktar <= 0)
        return;
    if (!FSatirlar->IsEditing())
        FSatirlar->Edit(row);
    FSatirlar->SetValue(fMiktar, miktar);
    FSatirlar->PostShown();
}

// Writes the rounding into the invoice and shows the new total. Leaving the field raises the
// signal even without a change, so differences below 0.0001 are ignored and do not mark the window
// as modified. The value is stored with the next save.
void TFFatura::YuvarlamaDegisti()
{
    TFatura *f = FFaturaService->Entity();
    if (!f || std::abs(f->Yuvarlama() - cedYuvarlama->Value().toDouble()) < 0.0001)
        return;
    f->SetYuvarlama(cedYuvarlama->Value().toDouble());
    FFaturaService->FisiHesapla(false);
    cedFaturaToplami->setText(Para(f->Toplam()));
    InputControlManager()->SetModified(true);
}

// Sets the amounts to zero and empties the date, so figures of an earlier line or invoice do not
// remain when there is nothing to show.
void TFFatura::ClearSummaryDisplay()
{
    for (QLineEdit *e : {cedBirimMaliyeti, cedBirimSatisFiyati, cedMevcutMiktar, cedKDVToplami, cedIskontoToplami,
                         cedFiyat, cedKDVHaricKarYuzde, cedKDVHaricKarTutari, cedKdv1, cedKdv10, cedKdv20,
                         cedFaturaToplami})
        e->setText(Para(0));
    edtDegistirmeTarihi->clear();
}

// Fills the footer from the service: first the figures of the current line, then those of the
// invoice. The line part is left at zero while a row is being edited, since its values have not
// reached the service yet. The line is matched by TransientId and not by row number.
void TFFatura::UpdateSummaryDisplay()
{
    ClearSummaryDisplay();
    const TFatura *f = FFaturaService->Entity();
    if (!f)
        return;
    auto satirlar = FFaturaService->GetStokHareketleri();
    const int row = MasterGrid()->currentIndex().row();
    if (row >= 0 && row < FSatirlar->rowCount() && !FSatirlar->IsEditing()) {
        const QString tid = FSatirlar->Value(row, fTransientId).toString();
        for (const auto &d : satirlar)
            if (d->TransientId == tid) {
                TStok *stok = FFaturaService->FindStokById(d->StokId);
                double oran = d->KarOrani;
                // For stIlacDisi products the margin of the product group replaces the one on the
                // line, provided there is a group.
                if (d->StokTipi == stIlacDisi && stok && stok->UrunGrubu())
                    oran = stok->UrunGrubu()->KarOrani();
                cedBirimSatisFiyati->setText(
                    Para(Tools::BrutFiyattanSatisFiyatHesapla(d->StokTipi, d->BrutFiyat, d->KdvOrani, oran)));
                // Free goods lower the unit cost: an amount of 110 for 10 pieces and 1 free gives
                // 110 / 11 = 10. A count of 0 shows 0 instead of dividing by it.
                const double adet = d->Miktar + d->MalFazlasi;
                cedBirimMaliyeti->setText(Para(adet > 0 ? d->Tutar / adet : 0));
                if (stok) {
                    cedMevcutMiktar->setText(QString::number(FFaturaService->GetStokBakiye(stok)));
                    if (TStokFiyat *fiyat = FFaturaService->FindStokFiyat(stok, sfytSatis, QDateTime::currentDateTime())) {
                        cedFiyat->setText(Para(fiyat->Fiyat()));
                        edtDegistirmeTarihi->setText(fiyat->IslemTarihi().toString(QStringLiteral("dd.MM.yyyy")));
                    }
                }
            }
    }
    cedKDVToplami->setText(Para(f->KdvToplam()));
    cedIskontoToplami->setText(Para(f->IskontoToplam()));
    cedFaturaToplami->setText(Para(f->Toplam()));
    const double kar = Tools::FaturaKdvHaricKarlilikHesaplaDto(satirlar);
    cedKDVHaricKarTutari->setText(Para(kar));
    // The percentage refers to the total without tax. With a total of 1100, tax of 100 and a
    // profit of 150 it is 150 * 100 / 1000 = 15. A base of 0 or less shows 0.
    const double taban = f->Toplam() - f->KdvToplam();
    cedKDVHaricKarYuzde->setText(Para(taban > 0 ? kar * 100 / taban : 0));
    // Splits the tax by rate for the three boxes. A line with a rate other than 1, 10 or 20 is in
    // none of them, so their sum can be lower than the tax total above.
    double kdv1 = 0, kdv10 = 0, kdv20 = 0;
    for (const auto &d : satirlar) {
        if (d->KdvOrani == 1)
            kdv1 += d->KdvTutari;
        else if (d->KdvOrani == 10)
            kdv10 += d->KdvTutari;
        else if (d->KdvOrani == 20)
            kdv20 += d->KdvTutari;
    }
    cedKdv1->setText(Para(kdv1));
    cedKdv10->setText(Para(kdv10));
    cedKdv20->setText(Para(kdv20));
}

// --- e-document cancellation ------------------------------------------------------------

void TFFatura::btnIptalClick()
{
    const TFatura *yuklu = FFaturaService->Entity();
    if (!yuklu || yuklu->Id() < 1)
        return;
    // The id is copied because the reload below may replace the entity yuklu points to; after it,
    // only the newly fetched f is used.
    const int id = yuklu->Id();
    if (FFaturaService->ProgramParametreleri().EFaturaKullanimTipi == efktKullanilmayacak)
        return;
    // Read again: the state another workstation may have changed counts.
    FFaturaService->Load(id);
    TFatura *f = FFaturaService->Entity();
    // The same conditions that enable the button are tested once more on the fresh data, as the
    // invoice may have been cancelled elsewhere since it was opened.
    if (!f || !f->EBelgeGonderildi() || f->IsIptal())
        return;
    // Nothing is sent for this type: the user confirms that the invoice was cancelled on the
    // portal, then that its movements may be deleted. Either refusal ends here with the invoice
    // unchanged.
    if (f->EBelgeTipi() == ebtEFatura) {
        if (!Tools::ConfirmationDialog(
                QStringLiteral("Onay"),
                QStringLiteral("Senaryosu \"Temel Fatura\" olarak gönderilmiş faturalar sistemden iptal edilemez,\r\n"
                               "sadece E-FATURA İPTAL PORTALI üzerinde İPTAL edilebilir.\r\n\r\nFaturanızı E-FATURA "
                               "İPTAL PORTALI üzerinde İPTAL ettiğinize eminseniz Evet'e basınız."),
                mbNo)
            || !Tools::ConfirmationDialog(
                QStringLiteral("Onay"),
                QStringLiteral("Bu işlemin geriye dönüşü yoktur. Fatura İptal edilip, faturaya bağlı Stok Hareketleri "
                               "ve Cari Hareketleri Silinecektir.\r\n\r\nDevam etmek istiyor musunuz?"),
                mbNo))
            return;
    } else if (f->EBelgeTipi() == ebtEArsiv) {
        const TEArsivIptal &iptalEdici = *EArsivIptalEdici;
        // The cancelling function can be empty; then the invoice stays as it is, with no question
        // asked.
        if (!iptalEdici)
            return;
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       QStringLiteral("Fatura öncelikle Portal'dan iptal edilip,\r\nFaturaya bağlı Stok "
                                                      "Hareketleri ve Cari Hareketleri Silinecektir. Devam etmek istiyor "
                                                      "musunuz?"),
                                       mbNo))
            return;
        TInvoiceResultDto r;
        try {
            // The portal comes before the local changes. If the call throws or reports a failure,
            // the message is shown and the method returns, so the invoice is not marked as
            // cancelled here while it is still valid there.
            r = iptalEdici(f->No());
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
            return;
        }
        if (!r.Basarili()) {
            Tools::Interaction().Notify({QStringLiteral("GIB Portal Hata"), r.ResultDescription, TNotification::ErrorRgb});
            return;
        }
        Tools::Interaction().Notify({QStringLiteral("GIB Portal Başarılı"), QStringLiteral("Fatura iptal edildi."),
                                     TNotification::SuccessRgb});
    } else {
        return;
    }
    // Cancelled here: its lines go, and with them its stock and account effects.
    f->SetIsIptal(true);
    FFaturaService->DeleteStokHareketleri();
    FFaturaService->Save();
    // Loading the invoice again locks the controls and shows the cancelled band, and the grid
    // loses the deleted lines.
    LoadEntity(id);
    if (QAction *iptal = Button(QStringLiteral("btnIptal")))
        iptal->setEnabled(false);
    UpdateSummaryDisplay();
}
