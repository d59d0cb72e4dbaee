#include "invoice/forms/FCari.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/EntityControlMapper.h"
#include "ui/EntityProviders.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"

using KartAlanlari::Ekle;

TFCari::TFCari(QWidget *aOwner) : TFRepoKart(aOwner)
{
    setWindowTitle(QStringLiteral("Cari Tanımları"));
    QFormLayout *l = KartAlanlari::Sayfa(this, QStringLiteral("Genel"), true);
    edtKodu = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtKodu"), QStringLiteral("Kodu"));
    cbxHesapTipi = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxHesapTipi"), QStringLiteral("Hesap Tipi"));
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
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGlnNo"), QStringLiteral("GLN No"))->setMaxLength(13);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtUtsKurumKodu"), QStringLiteral("UTS Kurum Kodu"))->setMaxLength(13);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtAdres1"), QStringLiteral("Adresi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtAdres2"), QString());
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtPostaKodu"), QStringLiteral("Posta Kodu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtWeb"), QStringLiteral("Web Adresi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGsm"), QStringLiteral("Cep Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon1"), QStringLiteral("İş Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon2"), QStringLiteral("Ev Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtFax"), QStringLiteral("Fax Numarası"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtEMail"), QStringLiteral("E-Mail Adresi"));
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const QStringList adlar{p ? p->CariOzelGrup1 : QString(), p ? p->CariOzelGrup2 : QString(),
                            p ? p->CariOzelGrup3 : QString()};
    // These groups need a code as well as a description, so their list shows the code column.
    for (int i = 0; i < 3; ++i) {
        auto *grup = Ekle<TNorvik_cxEntityComboBox>(l, QStringLiteral("lcbOzelGrup%1").arg(i + 1),
                                                    adlar.at(i).trimmed().isEmpty() ? QStringLiteral("Özel Grup %1").arg(i + 1)
                                                                                    : adlar.at(i).trimmed());
        if (i == 0)
            grup->SetProvider(std::make_shared<TCariOzelGrup1Provider>(FCariService.OzelGrup1Service(),
                                                                       QStringLiteral("Aciklama"), true, true),
                              false, false);
        else if (i == 1)
            grup->SetProvider(std::make_shared<TCariOzelGrup2Provider>(FCariService.OzelGrup2Service(),
                                                                       QStringLiteral("Aciklama"), true, true),
                              false, false);
        else
            grup->SetProvider(std::make_shared<TCariOzelGrup3Provider>(FCariService.OzelGrup3Service(),
                                                                       QStringLiteral("Aciklama"), true, true),
                              false, false);
        KartAlanlari::Goster(l, grup, !adlar.at(i).trimmed().isEmpty());
        FGruplar << grup;
    }
    KartAlanlari::EFaturaGrubu(l);
    Ekle<TNorvik_cxMemo>(KartAlanlari::Sayfa(this, QStringLiteral("Notlar")), QStringLiteral("reNotlar"), QString());

    KartAlanlari::KodAramasi(edtKodu, [this] { return FCariService.Entity() && FCariService.Entity()->Id() == 0; },
                             [this](const QString &aKod) {
                                 if (const TCari *c = FCariService.GetByKod(aKod))
                                     LoadEntity(c->Id());
                             });
}

TFCari::~TFCari()
{
    qDeleteAll(FGruplar);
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
    FCariService.Entity()->SetHesapTipi(DefHesapTipi != chtHepsi ? DefHesapTipi : chtDepolar);
    TEntityControlMapper::mapEntityToControl(*FCariService.Entity(), this);
    KartAlanlari::VarsayilanSenaryo(this);
    chkVeresiye->setChecked(true);
    if (!FInitialHesapUnvani.isEmpty()) {
        edtHesapUnvani->setText(FInitialHesapUnvani);
        const QString tip = EnumCaption(TCariHesapTipi(FInitialHesapTipi));
        if (cbxHesapTipi->findText(tip) >= 0)
            cbxHesapTipi->setCurrentIndex(cbxHesapTipi->findText(tip));
    }
    InputControlManager()->SetModified(false);
}

void TFCari::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    FCariService.Load(aId);
    TEntityControlMapper::mapEntityToControl(*FCariService.Entity(), this);
    InputControlManager()->SetModified(false);
}

void TFCari::SaveEntity()
{
    TEntityControlMapper::mapControlToEntity(this, *FCariService.Entity());
    FCariService.Save();
    InputControlManager()->SetModified(false);
    FinishSave(FCariService.Entity()->Id());
}
