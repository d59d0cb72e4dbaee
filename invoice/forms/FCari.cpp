/*
 * Edits one current account: its fields, address, picture and branches. NewEntity and LoadEntity
 * put a card into FCariService, copy it to the controls, bind the branch grid to it and clear the
 * modified flag last. SaveEntity goes the other way, then loads the stored card again. The branch
 * grid works directly on the card's own branch objects, so it has to be bound again whenever the
 * service holds another card. Ids of removed branches wait in a list shared by the grid's rows and
 * the save.
 */
#include "invoice/forms/FCari.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/CariSube.h"
#include "invoice/CariDevir.h"
#include "invoice/forms/FDevir.h"
#include "prescription/EFaturaMukellefi.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "data/EczaneParametreleri.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/EntityControlMapper.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"

using KartAlanlari::Ekle;
using namespace kalmora::ui;

namespace {

// The card's branches edited in place: a posted row is checked by the
// service first, so a refused row stays in edit with the user's values.
class TSubeSatirlari : public TNesneSatirlari<TCariSube> {
public:
    // Holds a plain pointer to the card and a reference to the form's list of removed ids, so it
    // must be closed before either goes away. The row list is a copy of pointers; the card's
    // collection keeps owning the branches.
    TSubeSatirlari(TCariService &aService, TCari *aCari, QList<int> &aSilinenler)
        : FService(aService), FCari(aCari), FSilinenler(aSilinenler)
    {
        FNesneler = aCari->Subeler().Items();
    }

    QList<TGridField> Fields() const override { return {{QStringLiteral("Adi")}, {QStringLiteral("GLN")}}; }
    QVariantList Satir(const TCariSube &aSube) const override { return {aSube.Adi(), aSube.GLN()}; }
    // Checks the trimmed values before touching the card, so a refusal leaves the branch as it
    // was. The trimmed texts are returned as the row's values: " Merkez " is stored and handed
    // back as "Merkez".
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        TCariSube *sube = FNesneler.at(aRow);
        const QString adi = aValues.value(0).toString().trimmed();
        const QString gln = aValues.value(1).toString().trimmed();
        FService.CariSubeKontrol(FCari, sube, adi, gln);
        // A null entry is a row that has no branch yet. The card takes ownership of the new one,
        // and its pointer is kept in the row so that a second post edits this branch instead of
        // adding another.
        if (!sube) {
            sube = FCari->Subeler().Add(std::make_unique<TCariSube>(FCari, adi, gln));
            FNesneler[aRow] = sube;
        }
        sube->SetAdi(adi);
        sube->SetGLN(gln);
        return {adi, gln};
    }
    // The row goes in any case; a row never posted holds null and needs nothing more. The id is
    // read before Remove, since the pointer is not to be used after it. A branch with id 0 was
    // never stored, so it is not noted for the save.
    void Delete(int aRow) override
    {
        if (TCariSube *sube = FNesneler.takeAt(aRow)) {
            if (sube->Id() > 0)
                FSilinenler << sube->Id();
            FCari->Subeler().Remove(sube);
        }
    }

private:
    TCariService &FService;
    TCari *FCari;
    QList<int> &FSilinenler;
};

} // namespace

// Builds the controls in the order they appear on the page. The mapper later receives just the
// form and the card, so the link between a control and its field is not written out here; keep the
// object names steady when moving or replacing controls.
TFCari::TFCari(QWidget *aOwner) : TFRepoKart(aOwner)
{
    setWindowTitle(QStringLiteral("Cari Tanımları"));
    QFormLayout *l = KartAlanlari::Sayfa(this, QStringLiteral("Genel"), true);
    edtKodu = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtKodu"), QStringLiteral("Kodu"));
    cbxHesapTipi = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxHesapTipi"), QStringLiteral("Hesap Tipi"));
    // The first caption is left out, so an item's index is one lower than its caption's position.
    // That is why the kind is compared and looked up by text in this class, not by index.
    cbxHesapTipi->addItems(EnumCaptions<TCariHesapTipi>().mid(1));
    edtHesapUnvani = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtHesapUnvani"), QStringLiteral("Ünvanı"));
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkDurum"), QStringLiteral("Aktif"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtYetkili"), QStringLiteral("Yetkili Kişi"));
    Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("cedKrediLimiti"), QStringLiteral("Kredi Limiti"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dedDogumTarihi"), QStringLiteral("Doğum Tarihi"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dedEvlilikTarihi"), QStringLiteral("Evlilik Tarihi"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dedOzelTarih"), QStringLiteral("Özel Tarih"));
    auto *iskonto = Ekle<TNorvik_cxSpinEdit>(l, QStringLiteral("sedIskonto"), QStringLiteral("İskonto (%)"));
    iskonto->setRange(0, 100);
    chkVeresiye = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkVeresiye"), QStringLiteral("Veresiye"));
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkMalFazlasiKDVAlinsin"), QStringLiteral("Mal Fazlası KDV"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiDairesi"), QStringLiteral("Vergi Dairesi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiNosu"), QStringLiteral("Vergi Nosu"));
    // A GLN has 13 digits. This limit stops longer input but lets a shorter one through.
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGlnNo"), QStringLiteral("GLN No"))->setMaxLength(13);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtUtsKurumKodu"), QStringLiteral("UTS Kurum Kodu"))->setMaxLength(13);
    // Works on the service's object manager. FAdres is declared after FCariService, so it is
    // destroyed first.
    FAdres = std::make_unique<KartAlanlari::TKartAdresi>(FCariService.ObjectManager(), l);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtPostaKodu"), QStringLiteral("Posta Kodu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtWeb"), QStringLiteral("Web Adresi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGsm"), QStringLiteral("Cep Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon1"), QStringLiteral("İş Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon2"), QStringLiteral("Ev Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtFax"), QStringLiteral("Fax Numarası"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtEMail"), QStringLiteral("E-Mail Adresi"));
    FGruplar << KartAlanlari::OzelGrupKutulari<TCariOzelGrup1Provider, TCariOzelGrup2Provider, TCariOzelGrup3Provider>(
        l, QStringLiteral("lcbOzelGrup"), FCariService,
        KartAlanlari::OzelGrupAdlari(&TEczaneParametreleri::CariOzelGrup1, &TEczaneParametreleri::CariOzelGrup2,
                                     &TEczaneParametreleri::CariOzelGrup3));
    KartAlanlari::EFaturaGrubu(l);
    // The picture reports its own changes through this callback, which marks the card as modified.
    FResim = new KartAlanlari::TKartResmi(l, ikCari, [this] { InputControlManager()->SetModified(true); });
    FSubeler = new TGridModel(this);
    grdSubeler = new TNorvik_cxGrid(tsGenel());
    grdSubeler->setObjectName(QStringLiteral("grdSubeler"));
    grdSubeler->setMinimumHeight(140);
    l->addRow(QStringLiteral("Şubeler"), grdSubeler);
    connect(cbxHesapTipi, &QComboBox::currentIndexChanged, this, [this] { hesapTipiDegisti(); });

    QAction *gib = AddButton(QStringLiteral("btnGIB"), QStringLiteral("Adres Sorgula"));
    TWindowRegistry::Instance().BindAction(gib, KartAlanlari::AdresSorgusuPenceresi);
    connect(gib, &QAction::triggered, this, [this] { RunUserAction([this] { btnGIBClick(); }); });
    KartAlanlari::KayitEylemleri(this, {QStringLiteral("actCariOdeme"), QStringLiteral("actCariAylik")},
                                 [this] { return PublishContext(); });
    Ekle<TNorvik_cxMemo>(KartAlanlari::Sayfa(this, QStringLiteral("Notlar")), QStringLiteral("reNotlar"), QString());

    // The lookup applies to a new card only, one whose id is still 0. If the code belongs to an
    // existing account, that account is loaded in place of the new card; if not, the typed code
    // stays. On a stored card, changing the code does not switch to another account.
    KartAlanlari::KodAramasi(edtKodu, [this] { return FCariService.Entity() && FCariService.Entity()->Id() == 0; },
                             [this](const QString &aKod) {
                                 if (const TCari *c = FCariService.GetByKod(aKod))
                                     LoadEntity(c->Id());
                             });
}

// The branch model is a child of the form, so Qt deletes it after the form's own members,
// FCariService among them. Closing it here happens while the card and the list of removed ids
// still exist.
TFCari::~TFCari()
{
    // The grid's rows point into the card's branches.
    FSubeler->Close();
    // The group boxes were built on FCariService, so they go before it does. Deleting a child
    // widget also takes it off its parent, which leaves nothing for Qt to delete twice.
    qDeleteAll(FGruplar);
}

// Binds the grid to the card now in the service. It has to run after every New or Load, because
// the row source keeps the card's pointer, and the removed ids of the previous card must not be
// applied to this one.
void TFCari::subeleriBagla()
{
    FSilinenSubeler.clear();
    FSubeler->Columns() = {TGridColumn::Of(QStringLiteral("Adi"), QStringLiteral("Şube Adı")),
                           TGridColumn::Of(QStringLiteral("GLN"), QStringLiteral("GLN No"))};
    FSubeler->Open(std::make_unique<TSubeSatirlari>(FCariService, FCariService.Entity(), FSilinenSubeler));
    FSubeler->LoadAll();
    grdSubeler->SetDataSource(FSubeler);
    // Called directly because the box sends no change signal when the new card has the same kind
    // as the last.
    hesapTipiDegisti();
}

void TFCari::hesapTipiDegisti()
{
    // Branches are a wholesaler's.
    KartAlanlari::Goster(qobject_cast<QFormLayout *>(tsGenel()->layout()), grdSubeler,
                         cbxHesapTipi->currentText() == EnumCaption(chtDepolar));
}

// Publishes -1 for a card without a stored id, so the id of an earlier account does not stay
// behind in the global list. The result tells the record actions whether there is an account to
// work on.
bool TFCari::PublishContext()
{
    const TCari *c = FCariService.Entity();
    const bool kayitli = c && c->Id() > 0;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(kayitli ? c->Id() : -1));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QStringLiteral("2"));
    return kayitli;
}

// Each pair names a field of the answer and the control that receives it; renaming one of these
// controls means changing it here too.
void TFCari::btnGIBClick()
{
    KartAlanlari::AdresSorgula(this, *FAdres, QString(),
                               {{QStringLiteral("Unvan"), QStringLiteral("edtHesapUnvani")},
                                {QStringLiteral("VKN"), QStringLiteral("edtVergiNosu")},
                                {QStringLiteral("VergiDairesiAdi"), QStringLiteral("edtVergiDairesi")}});
}

// Offers an opening balance for an account that has just been stored. "No" is the default button,
// and refusing the question or leaving the input window without Ok adds no movement; the account
// itself is already saved by then.
void TFCari::devirGirisi(TCari *aCari)
{
    if (TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Onay"), QStringLiteral("Devir Değeri Girmek İstiyormusunuz?"), nullptr,
                                   dtYesNo, dbNo)
        != mrYes)
        return;
    const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute<TFDevir>(this, true);
    if (!sonuc || sonuc->Result() != FormResultCode::Ok)
        return;
    CariDevir::HareketEkle(FCariService.ObjectManager(), aCari,
                           TCKBTipi(sonuc->GetValue(QStringLiteral("HareketTipi")).toInt()),
                           sonuc->GetValue(QStringLiteral("Tutar")).toDouble());
}

void TFCari::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    edtKodu->setFocus();
}

void TFCari::NewEntity()
{
    TFRepoKart::NewEntity();
    FCariService.New();
    // The kind is set before mapping so that the box shows it. With DefHesapTipi at chtHepsi the
    // card starts as chtDepolar, which also makes the branch grid visible.
    FCariService.Entity()->SetHesapTipi(DefHesapTipi != chtHepsi ? DefHesapTipi : chtDepolar);
    TEntityControlMapper::mapEntityToControl(*FCariService.Entity(), this);
    subeleriBagla();
    KartAlanlari::VarsayilanSenaryo(this);
    // Set after the mapping, which would otherwise overwrite the tick with the entity's value.
    chkVeresiye->setChecked(true);
    FResim->Goster({});
    // The passed kind counts only together with a passed title. A kind whose caption is not in the
    // box, such as the one left out in the constructor, keeps the kind chosen above.
    if (!FInitialHesapUnvani.isEmpty()) {
        edtHesapUnvani->setText(FInitialHesapUnvani);
        const QString tip = EnumCaption(TCariHesapTipi(FInitialHesapTipi));
        if (cbxHesapTipi->findText(tip) >= 0)
            cbxHesapTipi->setCurrentIndex(cbxHesapTipi->findText(tip));
    }
    // Comes last, since filling the controls above can raise the flag and an untouched card would
    // look edited.
    InputControlManager()->SetModified(false);
}

void TFCari::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    FCariService.Load(aId);
    TEntityControlMapper::mapEntityToControl(*FCariService.Entity(), this);
    FResim->Goster(FCariService.Entity()->Fotograf());
    subeleriBagla();
    InputControlManager()->SetModified(false);
}

// Copies the controls to the card, runs the e-invoice check ahead of the writes, stores the card
// and shows it again from the stored state.
void TFCari::SaveEntity()
{
    TCari *c = FCariService.Entity();
    // Read before Save, which gives a new card its id; afterwards new and existing cards look
    // alike.
    const bool yeni = c->Id() == 0;
    TEntityControlMapper::mapControlToEntity(this, *c);
    c->SetFotograf(FResim->Fotograf());
    EFaturaMukellefi::Kontrol(EFaturaMukellefi::Entegrator(), *c, c->VergiNosu());
    // Documents release the removed branches before Save stores the card without them. The list is
    // emptied only after Save, so the ids are still there for another try if it throws.
    for (int id : std::as_const(FSilinenSubeler))
        FCariService.SetCariSubeIdNull(id);
    FCariService.Save();
    FSilinenSubeler.clear();
    InputControlManager()->SetModified(false);
    const int id = c->Id();
    // Needs the stored account, so it follows Save, and precedes the reload, after which c may no
    // longer be the current card.
    if (yeni)
        devirGirisi(c);
    LoadEntity(id);
    FinishSave(id);
}
