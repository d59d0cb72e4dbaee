#include "main/forms/FEczane.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "ui/EntityControlMapper.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGroupBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kUyari = QStringLiteral("Uyarı");
const QString kOnay = QStringLiteral("Onay");
constexpr int GlnUzunlugu = 13;

// A page of the card: a scrolling form.
QFormLayout *AddPage(TNorvik_PageControl *aPages, const QString &aCaption, QWidget **aPage = nullptr)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    scroll->setWidget(page);
    aPages->addTab(scroll, aCaption);
    if (aPage)
        *aPage = scroll;
    return form;
}

TNorvik_cxTextEdit *Text(QFormLayout *aForm, const char *aName, const QString &aCaption, int aMaxLength = 0,
                         bool aPassword = false)
{
    auto *edit = new TNorvik_cxTextEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    if (aMaxLength > 0)
        edit->setMaxLength(aMaxLength);
    if (aPassword)
        edit->setEchoMode(QLineEdit::Password);
    aForm->addRow(aCaption, edit);
    return edit;
}

TNorvik_cxCheckBox *Check(QFormLayout *aForm, const char *aName, const QString &aCaption)
{
    auto *check = new TNorvik_cxCheckBox;
    check->setObjectName(QString::fromLatin1(aName));
    check->setText(aCaption);
    aForm->addRow(check);
    return check;
}

TNorvik_cxSpinEdit *Spin(QFormLayout *aForm, const char *aName, const QString &aCaption, double aMax,
                         int aDecimals = 0)
{
    auto *spin = new TNorvik_cxSpinEdit;
    spin->setObjectName(QString::fromLatin1(aName));
    spin->setDecimals(aDecimals);
    spin->setRange(0, aMax);
    aForm->addRow(aCaption, spin);
    return spin;
}

// A choice of an enumeration's values aFirst..aLast by their captions; the item data is the ordinal.
template <class E>
TNorvik_cxComboBox *Choice(QFormLayout *aForm, const char *aName, const QString &aCaption, int aFirst, int aLast)
{
    auto *combo = new TNorvik_cxComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    const QStringList &captions = EnumCaptions<E>();
    for (int i = aFirst; i <= aLast && i < captions.size(); ++i)
        combo->addItem(captions.at(i), i);
    aForm->addRow(aCaption, combo);
    return combo;
}

} // namespace

TFEczane::TFEczane(QWidget *aOwner)
    : TFRepoKart(aOwner), FService(std::make_unique<TEczaneParametreleriService>())
{
    setObjectName(QStringLiteral("FEczane"));
    setWindowTitle(QStringLiteral("Eczane Tanımları"));
    for (const char *hidden : {"btnSelect", "btnNew", "btnDelete"})
        if (QAction *a = Button(QString::fromLatin1(hidden)))
            a->setVisible(false);
    BuildPages();
}

// The model goes before the service whose object manager owns its cards.
TFEczane::~TFEczane() { FModel.reset(); }

void TFEczane::BuildPages()
{
    TNorvik_PageControl *pages = PageControl();
    auto *genel = new QFormLayout(tsGenel());
    Text(genel, "edtEczaneAdi", QStringLiteral("Eczane adı"));
    Text(genel, "edtEczaciAdi", QStringLiteral("Eczacı adı"));
    Text(genel, "edtEczaciSAdi", QStringLiteral("Eczacı soyadı"));
    Text(genel, "edtSMudurAdi", QStringLiteral("Müdür adı"));
    Text(genel, "edtSMudurSAdi", QStringLiteral("Müdür soyadı"));
    Text(genel, "edtTicaretSicilNo", QStringLiteral("Ticaret Sicil No"));
    Text(genel, "edtMersisNo", QStringLiteral("Mersis No"));
    Text(genel, "edtTCKimlikNo", QStringLiteral("T.C. Kimlik no"));
    Text(genel, "edtVerDairesi", QStringLiteral("Vergi dairesi"));
    Text(genel, "edtVerNosu", QStringLiteral("TC(e-fatura) / VKN "));
    btnEFaturaKontrol = new QPushButton(QStringLiteral("e-Fatura Aktivasyonu Kontrol Et"));
    btnEFaturaKontrol->setObjectName(QStringLiteral("btnEFaturaKontrol"));
    genel->addRow(btnEFaturaKontrol);
    Text(genel, "edtAdres1", QStringLiteral("Adresi"));
    Text(genel, "edtAdres2", QString());
    Text(genel, "edtIlce", QStringLiteral("İlçesi"));
    Text(genel, "edtIl", QStringLiteral("İli"));
    Text(genel, "edtPostaKodu", QStringLiteral("Posta kodu"));
    Text(genel, "edtTelefon1", QStringLiteral("Cep telefonu"));
    Text(genel, "edtTelefon2", QStringLiteral("İş telefonu"));
    Text(genel, "edtModem", QStringLiteral("Ev telefonu"));
    Text(genel, "edtFax", QStringLiteral("Fax numarası"));
    Text(genel, "edtEMail", QStringLiteral("E-Posta adresi"));
    Text(genel, "edtWeb", QStringLiteral("Web adresi"));

    QFormLayout *secenek = AddPage(pages, QStringLiteral("Seçenekler"));
    auto *kamu = new TNorvik_cxGroupBox;
    kamu->setObjectName(QStringLiteral("gbxKrmIskUrunden"));
    kamu->setTitle(QStringLiteral("    Kamu indirimi ve ucuz eşdeğer uygulaması"));
    kamu->setCheckable(true);
    auto *kamuForm = new QFormLayout(kamu);
    Spin(kamuForm, "sedMuadilOrani", QStringLiteral("Ucuz eşdeğer oranı %"), 100);
    secenek->addRow(kamu);
    Check(secenek, "chkRafTakip", QStringLiteral("Raf takibi yapılsın"));
    Check(secenek, "chkLogFile", QStringLiteral("Log dosyası tutulsun"));
    Check(secenek, "chkResimTakip", QStringLiteral("Ürün resimleri takip edilsin"));
    Check(secenek, "chkPerIskonto", QStringLiteral("Perakende satışlarda satır iskontosu yapılsın"));
    Check(secenek, "chkRecSatisZorunlu", QStringLiteral("Reçeteli ilaçlar reçetesiz satılmasın"));
    Check(secenek, "chkVeresiyeUyar", QStringLiteral("Veresiye satışlarda uyar"));
    for (int i = 0; i < 7; ++i)
        Spin(secenek, QStringLiteral("sedKdv%1").arg(i).toLatin1().constData(),
             QStringLiteral("KDV Oranı %1  %").arg(i + 1), 99, 2);
    Text(secenek, "edtFbYazilacakEczane", QStringLiteral("Bandrole yazılacak eczane"), 13);
    Text(secenek, "edtFatSeriNo", QStringLiteral("Fatura seri no"), 2);
    Choice<TPerOtoBildir>(secenek, "cbxPerIslemSekli", QStringLiteral("Perakende işlemlerinde ITS bildirimi"), 1, 4);
    Check(secenek, "chkSeciliKolonaGoreAra", QStringLiteral("Seçili kolona göre ara"));
    Spin(secenek, "sedMinSearchCharsCount", QStringLiteral("En Az … . karakterden sonra aramaya başla"), 10);

    QFormLayout *onDeger = AddPage(pages, QStringLiteral("Ön Değerler"));
    Choice<TCariHesapTipi>(onDeger, "cbxCariHesapTipi", QStringLiteral("Cari Hareket İşlemlerinde Hesap Tipi"), 1, 4);

    QFormLayout *ozel = AddPage(pages, QStringLiteral("Özel Gruplar"));
    const QList<std::pair<QString, QString>> kartlar = {{QStringLiteral("Urun"), QStringLiteral("Ürün")},
                                                         {QStringLiteral("Cari"), QStringLiteral("Cari")},
                                                         {QStringLiteral("Kurum"), QStringLiteral("Kurum")},
                                                         {QStringLiteral("Doktor"), QStringLiteral("Doktor")},
                                                         {QStringLiteral("Hasta"), QStringLiteral("Hasta")}};
    for (const auto &[ad, baslik] : kartlar)
        for (int i = 1; i <= 3; ++i)
            Text(ozel, QStringLiteral("edt%1OzelGrup%2").arg(ad).arg(i).toLatin1().constData(),
                 QStringLiteral("%1. %2 grup izahı").arg(i).arg(baslik), 11);

    QFormLayout *aktarim = AddPage(pages, QStringLiteral("Reçete Aktarım Ayarları"));
    Check(aktarim, "chkMedulaBirKurumaAktar", QStringLiteral("Meduladan gelen reçeteler bir kurumda toplansın"));
    Check(aktarim, "chkAktarilaniAc", QStringLiteral("Aktarılan reçete açılsın"));
    Check(aktarim, "chkKontrolluAktarim", QStringLiteral("Stok kontrollü aktarım"));
    Check(aktarim, "chkMedulaIceridenAcilsin", QStringLiteral("Medula Ekranı Kalmora İçinden Açılsın"));
    Spin(aktarim, "sedProvizyonsuzKurumNo",
         QStringLiteral("Provizyon sistemi olmayan kurumlar için başlangıç reçete işlem numarası"), 9999999999.0);
    Text(aktarim, "edtIsBankKullaniciAdi", QStringLiteral("Kullanıcı Adı "), 35);
    Text(aktarim, "edtIsBankSifresi", QStringLiteral("Şifresi"), 35, true);
    Text(aktarim, "edtTMKullaniciAdi", QStringLiteral("Kullanıcı Adı"), 35);
    Text(aktarim, "edtTMSifresi", QStringLiteral("Şifresi"), 35, true);

    QFormLayout *its = AddPage(pages, QStringLiteral("İTS Ayarları"));
    Text(its, "edtGLN", QStringLiteral("Eczane GLN No"), GlnUzunlugu);
    Text(its, "edtUserName", QStringLiteral("ITS kullanıcı adı"), 35);
    Text(its, "edtPassword", QStringLiteral("ITS kullanıcı şifresi"), 35, true);
    Text(its, "edtEID", QStringLiteral("SGK sicil numarası"), 35);
    Text(its, "edtEPassword", QStringLiteral("SGK şifresi"), 35, true);
    Text(its, "edtTPassword", QStringLiteral("Tevzi giriş şifresi"), 35, true);
    Spin(its, "sedSerialSaveDate", QStringLiteral("Silinen seri saklama süresi (gün)"), 99);
    chkSifreleriGoster = new QCheckBox(QStringLiteral("Şifreleri Göster"));
    chkSifreleriGoster->setObjectName(QStringLiteral("chkSifreleriGoster"));
    its->addRow(chkSifreleriGoster);
    connect(chkSifreleriGoster, &QCheckBox::toggled, this, [this](bool aGoster) {
        for (const char *name : {"edtPassword", "edtEPassword", "edtTPassword"})
            if (auto *edit = findChild<QLineEdit *>(QString::fromLatin1(name)))
                edit->setEchoMode(aGoster ? QLineEdit::Normal : QLineEdit::Password);
    });
    btnTevziGuncelle = new QPushButton(QStringLiteral("Tevzi Reçete Tipi Güncelle"));
    btnTevziGuncelle->setObjectName(QStringLiteral("btnTevziGuncelle"));
    its->addRow(btnTevziGuncelle);
    Text(its, "edtItsBaseUrl", QStringLiteral("Base URL"));
    Text(its, "edtItsLoginUrl", QStringLiteral("Login"));
    Text(its, "edtDogrulama", QStringLiteral("Doğrulama WS Adresi"));
    Text(its, "edtAlis", QStringLiteral("Alış WS Adresi"));
    Text(its, "edtAlisIade", QStringLiteral("Alış İade WS Adresi"));
    Text(its, "edtSatis", QStringLiteral("Satış WS Adresi"));
    Text(its, "edtSatisIade", QStringLiteral("Satış İade WS Adresi"));
    Text(its, "edtDevir", QStringLiteral("Mal Devir WS Adresi"));
    Text(its, "edtDevirIptal", QStringLiteral("Mal Devir İade WS Adresi"));
    Text(its, "edtDeaktivasyon", QStringLiteral("Deaktivasyon WS Adresi"));
    Text(its, "edtDeaktivasyonIptal", QStringLiteral("Deaktiv. İptal WS Adresi"));
    Text(its, "edtSGKOnay", QStringLiteral("SGK Onay WS Adresi"));
    Text(its, "edtGunlukSeri", QStringLiteral("Günlük Seri Alım WS Adresi"));
    Text(its, "edtMedulaWeb1", QStringLiteral("Medula Web Adresi 1"));
    Text(its, "edtMedulaWeb2", QStringLiteral("Medula Web Adresi 2"));
    Text(its, "edtUrunSorgulama", QStringLiteral("ITS Ürün Sorgulama"));
    btnItsYenile = new QPushButton(QStringLiteral("Yenile"));
    btnItsYenile->setObjectName(QStringLiteral("btnItsYenile"));
    its->addRow(btnItsYenile);

    QFormLayout *os = AddPage(pages, QStringLiteral("Özel Sigorta Ayarları"));
    Text(os, "edtOSUserName", QStringLiteral("Eczane kullanıcı adı"), 35);
    Text(os, "edtOSPassword", QStringLiteral("Eczane kullanıcı şifresi"), 35, true);
    btnOSSifreGonder = new QPushButton(QStringLiteral("Şifre Gönder"));
    btnOSSifreGonder->setObjectName(QStringLiteral("btnOSSifreGonder"));
    os->addRow(btnOSSifreGonder);

    QFormLayout *banka = AddPage(pages, QStringLiteral("Banka Pos Tanımları"));
    for (int i = 1; i <= 5; ++i)
        Text(banka, QStringLiteral("edtBankaAdi%1").arg(i).toLatin1().constData(), QStringLiteral("%1. ").arg(i), 35);

    QFormLayout *uts = AddPage(pages, QStringLiteral("ÜTS Ayarları"));
    Text(uts, "edtUtsToken", QStringLiteral("Token"), 0, true);
    Text(uts, "edtUtsKurumKodu", QStringLiteral("UTS Kurum Kodu"));
    Text(uts, "edtBaseUrl", QStringLiteral("Base URL"));

    // The outside services behind these buttons are not connected in this
    // program yet: the user is told so, nothing is sent.
    const auto run = [](const std::function<void()> &aAction) { return [aAction] { RunUserAction(aAction); }; };
    connect(btnEFaturaKontrol, &QPushButton::clicked, this, run([this] {
        if (findChild<QLineEdit *>(QStringLiteral("edtVerNosu"))->text().trimmed().isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("\"TC(e-fatura) / VKN\" alanı boş olamaz."));
            return;
        }
        ServisYok(QStringLiteral("e-Fatura kullanıcı sorgulaması"));
    }));
    connect(btnTevziGuncelle, &QPushButton::clicked, this, run([this] {
        if (findChild<QLineEdit *>(QStringLiteral("edtEID"))->text().trimmed().isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Sgk Sicil No alanına geçerli bir değer giriniz!"));
            return;
        }
        if (findChild<QLineEdit *>(QStringLiteral("edtTPassword"))->text().trimmed().isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Tevzi Giriş Şifresi alanına geçerli bir değer giriniz!"));
            return;
        }
        ServisYok(QStringLiteral("Tevzi reçete tipi güncellemesi"));
    }));
    connect(btnItsYenile, &QPushButton::clicked, this, run([this] { ServisYok(QStringLiteral("Servis adreslerinin yenilenmesi")); }));
    connect(btnOSSifreGonder, &QPushButton::clicked, this, run([this] {
        const QString kullanici = findChild<QLineEdit *>(QStringLiteral("edtOSUserName"))->text().trimmed();
        const QString sifre = findChild<QLineEdit *>(QStringLiteral("edtOSPassword"))->text().trimmed();
        if (kullanici.isEmpty() || sifre.isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Eczane Kullanıcı Adı veya Şifresini Boş Geçemezsiniz!"));
            return;
        }
        if (FModel && FModel->EOSUser.isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Önce Ayarları Yenileyin sonra şifre değiştirebilirsiniz!"));
            return;
        }
        ServisYok(QStringLiteral("Özel sigorta şifre gönderimi"));
    }));
    if (auto *perIskonto = findChild<QCheckBox *>(QStringLiteral("chkPerIskonto")))
        connect(perIskonto, &QCheckBox::clicked, this, [perIskonto](bool aChecked) {
            if (!aChecked &&
                !Tools::ConfirmationDialog(kOnay, QStringLiteral("İşaret kaldırıldığında bu zamana kadar yapılan perakende "
                                                                 "satış ve satır iskonto tutarlarında hata olabilir. Devam "
                                                                 "etmek istiyor musunuz?")))
                perIskonto->setChecked(true);
        });
}

void TFEczane::ServisYok(const QString &aNe) const
{
    Tools::MessageDialog(kUyari, aNe + QStringLiteral(" bu sürümde yapılamıyor."));
}

void TFEczane::NewEntity() { LoadModel(); }
void TFEczane::LoadEntity(int) { LoadModel(); }

void TFEczane::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    if (FLoaded)
        return;
    FLoaded = true;
    LoadModel();
}

void TFEczane::LoadModel()
{
    FLoaded = true;
    FModel.reset();
    FModel = FService->LoadParametre();
    TEntityControlMapper::mapModelToControl(*FModel, this);
    InputControlManager()->SetModified(false);
}

bool TFEczane::OzelGrupOnay(const QString &aBuyuk, const QString &aKucuk, const QStringList &aMembers) const
{
    const TParametreClass &cls = TEczaneParametreleri::ParametreClass();
    bool iptal = false;
    for (const QString &name : aMembers) {
        const TParametreMember *m = cls.Member(name);
        const QString eski = m->Get(FModel.get()).toString();
        const auto *edit = findChild<QLineEdit *>(m->ControlName);
        if (!eski.isEmpty() && edit && edit->text().trimmed().isEmpty())
            iptal = true;
    }
    if (!iptal)
        return true;
    return Tools::ConfirmationDialog(
        kOnay, QStringLiteral("%1 Grup İzahlarından bir veya birkaçı iptal edilmiş.|Bu işlem %2 kartlarında daha önce "
                              "tanımlanmış ilgili|izah bilgilerini silecek.Devam etmek istiyor musunuz?")
                   .arg(aBuyuk, aKucuk));
}

// The customer information goes to the maker again after the next login
// when what identifies the pharmacy changed.
void TFEczane::MusteriBilgisiDegistiyse() const
{
    const TParametreClass &cls = TEczaneParametreleri::ParametreClass();
    for (const char *name : {"EczaneAdi", "TCKimlikNo", "EczaciAdi", "EczaciSoyadi", "EMail", "Il", "Ilce",
                             "VerDairesi", "Adres1", "Adres2", "Telefon1", "Telefon2"}) {
        const TParametreMember *m = cls.Member(QString::fromLatin1(name));
        const auto *edit = findChild<QLineEdit *>(m->ControlName);
        if (edit && edit->text().trimmed() != m->Get(FModel.get()).toString()) {
            Tools::WriteIni(QDir(Tools::GetRunningPath()).filePath(QStringLiteral("CusInfo.ini")),
                            QStringLiteral("Config"), QStringLiteral("Gonderildi_1"), QStringLiteral("0"));
            return;
        }
    }
}

void TFEczane::SaveEntity()
{
    if (!FModel)
        return;
    const QString gln = findChild<QLineEdit *>(QStringLiteral("edtGLN"))->text().trimmed();
    if (!gln.isEmpty() && gln.size() < GlnUzunlugu) {
        Tools::MessageDialog(kUyari, QStringLiteral("Eczane GLN No alanının uzunluğu %1 karakter olmalıdır!")
                                         .arg(GlnUzunlugu));
        return;
    }
    if (findChild<QCheckBox *>(QStringLiteral("chkMedulaBirKurumaAktar"))->isChecked() &&
        FModel->DefGSSKurumKartID <= 0) {
        Tools::MessageDialog(kUyari, QStringLiteral("Meduladan gelen reçeteler bir kurumda toplansın işaretlendiğinden, "
                                                    "Medula Kurumu seçmelisiniz!"));
        return;
    }
    if (FModel->RafTakip && !findChild<QCheckBox *>(QStringLiteral("chkRafTakip"))->isChecked() &&
        !Tools::ConfirmationDialog(kOnay, QStringLiteral("Raf Takibi iptal edilmiş.|Bu işlem ürün kartlarında daha "
                                                         "önce|tanımlanmış raf bilgilerini silecek.Devam etmek istiyor "
                                                         "musunuz?")))
        return;
    const QList<std::pair<QString, QString>> kartlar = {{QStringLiteral("Urun"), QStringLiteral("Ürün")},
                                                         {QStringLiteral("Cari"), QStringLiteral("Cari")},
                                                         {QStringLiteral("Kurum"), QStringLiteral("Kurum")},
                                                         {QStringLiteral("Doktor"), QStringLiteral("Doktor")},
                                                         {QStringLiteral("Hasta"), QStringLiteral("Hasta")}};
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    for (const auto &[ad, baslik] : kartlar) {
        QStringList members;
        for (int i = 1; i <= 3; ++i)
            members << QStringLiteral("%1OzelGrup%2").arg(ad).arg(i);
        if (!OzelGrupOnay(baslik, turkce.toLower(baslik), members))
            return;
    }
    MusteriBilgisiDegistiyse();

    // The provisioning members have no controls: they stay as loaded.
    TEntityControlMapper::mapControlToModel(this, *FModel);
    if (FModel->KontrolluAktarim)
        FModel->AktarUrunGrubuID = -1;
    FService->SaveParametre(*FModel);
    TAppManager::GetInstance().EczaneParametreleriniYukle();
    InputControlManager()->SetModified(false);
    FinishSave(0);
}
