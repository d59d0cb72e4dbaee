/*
 * Builds the doctor card and moves one doctor between the service's current entity and the
 * controls. NewEntity and LoadEntity first make the service hold an entity, then map it onto the
 * form and clear the modified flag; SaveEntity maps the other way and stores it. Most fields have
 * no member pointer and live on as named child controls, so the mapper, which gets the entity and
 * the whole form, carries their values. The photo is not left to the mapper: FResim shows it and
 * hands it back.
 */
#include "prescription/forms/FDoktor.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/EntityControlMapper.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"

using KartAlanlari::Ekle;

TFDoktor::TFDoktor(QWidget *aOwner) : TFRepoKart(aOwner)
{
    setWindowTitle(QStringLiteral("Doktor Tanımları"));
    FGenel = KartAlanlari::Sayfa(this, QStringLiteral("Genel"), true);
    QFormLayout *l = FGenel;
    chkDurum = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkDurum"), QStringLiteral("Aktif"));
    edtKodu = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtKodu"), QStringLiteral("Kodu"));
    edtAdi = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtAdi"), QStringLiteral("Adı - Soyadı"));
    // No caption of its own: the one before, "Adı - Soyadı", names both fields. The diploma and
    // tax pairs below work the same way.
    edtSoyadi = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtSoyadi"), QString());
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtDiplomaNo"), QStringLiteral("Diploma - Sicil No"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtSicilNo"), QString());
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiDairesi"), QStringLiteral("Vergi Dairesi - No"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiNosu"), QString());
    lcbBrans = Ekle<TNorvik_cxEntityComboBox>(l, QStringLiteral("lcbBrans"), QStringLiteral("Branş İsmi"));
    lcbBrans->SetProvider(std::make_shared<TDoktorBransProvider>(FDoktorService.BransService(), QStringLiteral("Aciklama"),
                                                                 false, true),
                          false, false);
    auto *unite = Ekle<TNorvik_cxEntityComboBox>(l, QStringLiteral("lcbUnite"), QStringLiteral("Ünite İsmi"));
    unite->SetProvider(std::make_shared<TDoktorUniteProvider>(FDoktorService.UniteService(), QStringLiteral("Aciklama"),
                                                              false, true),
                       false, false);
    auto *kurulus = Ekle<TNorvik_cxEntityComboBox>(l, QStringLiteral("lcbSaglikKurulus"),
                                                   QStringLiteral("Sağlık Kuruluşu İsmi"));
    kurulus->SetProvider(std::make_shared<TDoktorSaglikKurulusProvider>(FDoktorService.SaglikKurulusService(),
                                                                        QStringLiteral("Aciklama"), false, true),
                         false, false);
    // Collected so that the destructor can delete these boxes early; a box with a provider on
    // FDoktorService that is added later belongs in this list too.
    FGruplar << lcbBrans << unite << kurulus;
    // The free groups carry the names the pharmacy gave them; an unnamed one is hidden.
    FGruplar << KartAlanlari::OzelGrupKutulari<TDoktorOzelGrup1Provider, TDoktorOzelGrup2Provider, TDoktorOzelGrup3Provider>(
        l, QStringLiteral("lcbOzelGrup"), FDoktorService,
        KartAlanlari::OzelGrupAdlari(&TEczaneParametreleri::DoktorOzelGrup1, &TEczaneParametreleri::DoktorOzelGrup2,
                                     &TEczaneParametreleri::DoktorOzelGrup3));
    FAdres = std::make_unique<KartAlanlari::TKartAdresi>(FDoktorService.ObjectManager(), l);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtPostaKodu"), QStringLiteral("Posta Kodu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtEMail"), QStringLiteral("E-Posta Adresi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGsm"), QStringLiteral("Cep Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon1"), QStringLiteral("İş Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon2"), QStringLiteral("Ev Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtFax"), QStringLiteral("Fax Numarası"));
    chkVeresiye = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkVeresiye"), QStringLiteral("Veresiye"));
    Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("cedKrediLimiti"), QStringLiteral("Kredi Limiti"));
    KartAlanlari::EFaturaGrubu(l);
    // The callback marks the card as modified, since a picture is not typed into an input control.
    FResim = new KartAlanlari::TKartResmi(l, ikDoktor, [this] { InputControlManager()->SetModified(true); });
    Ekle<TNorvik_cxMemo>(KartAlanlari::Sayfa(this, QStringLiteral("Notlar")), QStringLiteral("reNotlar"), QString());

    // The condition holds just for an unsaved doctor (Id 0). Typing the code of a known doctor
    // into a new card therefore loads that doctor, while correcting the code of a stored one does
    // not jump to another record.
    KartAlanlari::KodAramasi(edtKodu, [this] { return FDoktorService.Entity() && FDoktorService.Entity()->Id() == 0; },
                             [this](const QString &aKod) {
                                 if (const TDoktor *d = FDoktorService.GetByKod(aKod))
                                     LoadEntity(d->Id());
                             });
}

// The pick lists' providers use the service: both go before the service.
TFDoktor::~TFDoktor()
{
    // Members are destroyed before QWidget deletes its children, so without this the boxes would
    // outlive FDoktorService. A deleted child leaves its parent's list, so Qt does not delete it a
    // second time.
    qDeleteAll(FGruplar);
}

void TFDoktor::NewEntity()
{
    TFRepoKart::NewEntity();
    // Must come before the mapping, which dereferences the service's entity.
    FDoktorService.New();
    TEntityControlMapper::mapEntityToControl(*FDoktorService.Entity(), this);
    KartAlanlari::VarsayilanSenaryo(this);
    // Set after the mapping, which would otherwise overwrite this default with the empty entity's
    // value.
    chkVeresiye->setChecked(true);
    FResim->Goster({});
    // Cleared last, so that filling the card does not count as an edit by the user.
    InputControlManager()->SetModified(false);
}

void TFDoktor::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    FDoktorService.Load(aId);
    TEntityControlMapper::mapEntityToControl(*FDoktorService.Entity(), this);
    FResim->Goster(FDoktorService.Entity()->Fotograf());
    InputControlManager()->SetModified(false);
}

void TFDoktor::SaveEntity()
{
    TEntityControlMapper::mapControlToEntity(this, *FDoktorService.Entity());
    // Has to be set before Save, or the stored record would keep the old photo.
    FDoktorService.Entity()->SetFotograf(FResim->Fotograf());
    FDoktorService.Save();
    InputControlManager()->SetModified(false);
    // The Id is read after Save because a new doctor has Id 0 until then.
    FinishSave(FDoktorService.Entity()->Id());
}
