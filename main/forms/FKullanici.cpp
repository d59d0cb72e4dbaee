#include "main/forms/FKullanici.h"
#include "main/forms/YetkiModeli.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/Rol.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "main/forms/FRol.h"
#include "platform/orm/Mapping.h"
#include "ui/EntityControlMapper.h"
#include "ui/EnumerationProviders.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/InputProperties.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_Edits.h"

#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

using kalmora::ui::TEntityRowSource;
using kalmora::ui::TGridModel;

namespace {

const QString kMessageColor = QStringLiteral("TFKullanici.MessageColor");
const QString kDogumGunuHatirlat = QStringLiteral("TFKullanici.DogumGunuHatirlat");

struct TBusy {
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
};

template <class T>
T *addRow(QFormLayout *aLayout, QWidget *aParent, const char *aName, const char *aCaption)
{
    auto *control = new T(aParent);
    control->setObjectName(QString::fromLatin1(aName));
    if constexpr (std::is_base_of_v<QAbstractButton, T>) {
        control->setText(QString::fromUtf8(aCaption));
        aLayout->addRow(control);
    } else {
        aLayout->addRow(new QLabel(QString::fromUtf8(aCaption), aParent), control);
    }
    return control;
}

TNorvik_cxSpinEdit *spin(QFormLayout *aLayout, QWidget *aParent, const char *aName, const char *aCaption, int aMax)
{
    auto *s = addRow<TNorvik_cxSpinEdit>(aLayout, aParent, aName, aCaption);
    s->SetValueType(TNorvik_cxSpinEdit::vtInt);
    s->setRange(0, aMax);
    return s;
}

} // namespace

struct TFKullanici::Ui {
    QLineEdit *edtSifre = nullptr;
    QLineEdit *edtSifreCheck = nullptr;
    QLineEdit *beRol = nullptr;
    QPushButton *btnRol = nullptr;
    QComboBox *cbxChatColor = nullptr;
    TNorvik_cxCheckBox *chkDogumGunuHatirlat = nullptr;
    TNorvik_cxEntityComboBox *cbxBOkumaTipi = nullptr;
    kalmora::ui::TNorvik_cxDBTreeList *dbtlRolYetki = nullptr;
    QWidget *tabYetkiler = nullptr;
};

TFKullanici::TFKullanici(QWidget *aOwner)
    : TFRepoKart(aOwner), ui(std::make_unique<Ui>()),
      FService(std::make_unique<TKullaniciService>()),
      FRolService(std::make_unique<TRolService>()),
      FRolYetkiService(std::make_unique<TRolYetkiService>()),
      FKullaniciYetkiService(std::make_unique<TKullaniciYetkiService>()),
      FYetkiModel(new TGridModel(this))
{
    setObjectName(QStringLiteral("FKullanici"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımları"));

    QWidget *page = tsGenel();
    page->setWindowTitle(QStringLiteral("Kullanım Bilgisi"));
    auto *pageLayout = new QVBoxLayout(page);
    auto *top = new QFormLayout;
    pageLayout->addLayout(top);
    addRow<TNorvik_cxTextEdit>(top, page, "edtKod", "Kullanıcı Adı");
    addRow<TNorvik_cxTextEdit>(top, page, "edtAdi", "Adı Soyadı");
    addRow<TNorvik_cxCheckBox>(top, page, "chkDurum", "Aktif");

    const auto group = [&](const char *aCaption) {
        auto *box = new QGroupBox(QString::fromUtf8(aCaption), page);
        pageLayout->addWidget(box);
        return new QFormLayout(box);
    };
    QFormLayout *g = group("Görünüm Seçenekleri");
    addRow<TNorvik_cxCheckBox>(g, page, "chkShowSpeedBar", "Hızlı erişim çubuğu görüntülensin");
    auto *subTotals = addRow<TNorvik_cxCheckBox>(g, page, "chkShowPerakendeSubTotals", "Perakende satış top. görüntülensin");
    addRow<TNorvik_cxCheckBox>(g, page, "chkTabSheetTop", "Sayfa başlıkları üstte")->setVisible(false);
    g = group("Kullanım Seçenekleri");
    spin(g, page, "sedMaxIskonto", "Maksimum iskonto oranı (%)", 100);
    ui->cbxBOkumaTipi = addRow<TNorvik_cxEntityComboBox>(g, page, "cbxBOkumaTipi", "Barkod okuma tipi");
    ui->cbxBOkumaTipi->SetProvider(std::make_shared<TBarkodOkumaTipiProvider>(EnumCaptions<TBarkodOkumaTipi>()), true,
                               false);
    addRow<TNorvik_cxCheckBox>(g, page, "chkIsKartUyari", "Kart uyarıları gösterilsin");
    addRow<TNorvik_cxCheckBox>(g, page, "chkBackupDB", "Yedek alabilsin");
    ui->cbxChatColor = addRow<QComboBox>(g, page, "cbxChatColor", "Mesaj Yazı Rengi");
    ui->cbxChatColor->addItem(QStringLiteral("Renk Seçilmedi"), 0);
    for (const auto &[name, rgb] : {std::pair{"Kırmızı", 0xFF0000}, {"Yeşil", 0x008000}, {"Mavi", 0x0000FF},
                                    {"Mor", 0x800080}, {"Turuncu", 0xFF8000}, {"Kahverengi", 0x804000}})
        ui->cbxChatColor->addItem(QString::fromUtf8(name), rgb);
    g = group("Kayıt Seçenekleri");
    addRow<TNorvik_cxCheckBox>(g, page, "chkKaydetSor", "Kaydetmeden önce sor");
    addRow<TNorvik_cxCheckBox>(g, page, "chkKaydetTemizle", "Kaydettikten sonra temizle");
    addRow<TNorvik_cxCheckBox>(g, page, "chkCikisSor", "Değiştirilip çıkıldığında sor");
    addRow<TNorvik_cxCheckBox>(g, page, "chkSSKHarFastSave", "Reçete hareketi hızlı kayıt");
    addRow<TNorvik_cxCheckBox>(g, page, "chkGecSatKaydetSor", "Geçici satış kaydetmeden önce sor");
    g = group("Program Giriş Seçenekleri");
    spin(g, page, "sedOTHatirlat", "Ödenmeyen borç ve alacaklarınızın kaç gün öncesi / sonrası hatırlatılsın", 99);
    spin(g, page, "sedMiadHatirlat", "Miadı dolacak olan ürünler kaç ay önceden hatırlatılsın", 99);
    spin(g, page, "sedBorcMiadHatirlat", "Borç ilaçta miadı dolacak olan ürünler kaç ay önceden hatırlatılsın", 99);
    spin(g, page, "sedFatMiadHatirlat", "Faturada miadı dolacak olan ürünler kaç ay önceden hatırlatılsın", 99);
    spin(g, page, "sedRapIlacHatirlat", "İlacın bitim tarihi kaç gün önceden hatırlatılsın", 99);
    spin(g, page, "sedBorcIlacHatirlat", "Borç ilacı olanlar kaç gün önceden hatırlatılsın", 99);
    spin(g, page, "sedPerGuncelSure", "Perakende satışlar için güncelleme süresi  (saniye)", 99);
    addRow<TNorvik_cxCheckBox>(g, page, "chkPerOnStart", "Perakende satışlar bölümü otomatik olarak açılsın");
    addRow<TNorvik_cxCheckBox>(g, page, "chkReceteKariGoster", "Reçete kârını göster");
    ui->chkDogumGunuHatirlat =
        addRow<TNorvik_cxCheckBox>(g, page, "chkDogumGunuHatirlat", "Hastaların doğum günü mesaj gönderimi açılsın");
    addRow<TNorvik_cxCheckBox>(g, page, "chkDovizOnStart", "Döviz girişleri bölümü otomatik olarak açılsın")
        ->setVisible(false);
    g = group("Güvenlik Bilgileri");
    // Plain edits: the mapper never sees them, the typed text goes only into a verifier.
    ui->edtSifre = addRow<QLineEdit>(g, page, "edtParola", "Parola");
    ui->edtSifreCheck = addRow<QLineEdit>(g, page, "edtSifreCheck", "Parola(Tekrar)");
    for (QLineEdit *e : {ui->edtSifre, ui->edtSifreCheck}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(35);
    }
    auto *rolRow = new QHBoxLayout;
    ui->beRol = new QLineEdit(page);
    ui->beRol->setObjectName(QStringLiteral("beRol"));
    ui->beRol->setReadOnly(true);
    ui->btnRol = new QPushButton(QStringLiteral("…"), page);
    rolRow->addWidget(ui->beRol);
    rolRow->addWidget(ui->btnRol);
    g->addRow(new QLabel(QStringLiteral("Rol"), page), rolRow);
    connect(ui->btnRol, &QPushButton::clicked, this, [this] { RunUserAction([this] { ChooseRole(); }); });
    // Only a logged-in super user sets the retail sub-totals of a user.
    const TKullanici *aktif = TAppManager::GetInstance().AktifKullanici();
    subTotals->setEnabled(aktif && aktif->isSuperKullanici());

    ui->tabYetkiler = new QWidget;
    ui->tabYetkiler->setObjectName(QStringLiteral("tabYetkiler"));
    ui->dbtlRolYetki = new kalmora::ui::TNorvik_cxDBTreeList(ui->tabYetkiler);
    ui->dbtlRolYetki->setObjectName(QStringLiteral("dbtlRolYetki"));
    (new QVBoxLayout(ui->tabYetkiler))->addWidget(ui->dbtlRolYetki);
    FRightsPage = PageControl()->addTab(ui->tabYetkiler, QStringLiteral("Yetkiler"));
    // "Tümünü Kapa" / "Tümünü Aç" act on the rights tree while its page is shown.
    QAction *close = Button(QStringLiteral("btnClose"));
    for (const auto &[name, caption, expand] : {std::tuple{"btnCollapseAll", "Tümünü Kapa", false},
                                                std::tuple{"btnExpandAll", "Tümünü Aç", true}}) {
        auto *action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        BarManager()->insertAction(close, action);
        connect(action, &QAction::triggered, this, [this, expand = expand] {
            if (PageControl()->currentWidget() != ui->tabYetkiler)
                return;
            if (expand)
                ui->dbtlRolYetki->expandAll();
            else
                ui->dbtlRolYetki->collapseAll();
        });
    }
    // The rights page shows the stored user: over unsaved changes it asks
    // to save first, as "Yeni" and closing do. Yes saves and opens it (a
    // refused save stays); No drops a stored user's changes and opens it;
    // Cancel, or No on a user never saved, stays with the changes.
    connect(PageControl(), &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (aIndex != FRightsPage || !InputControlManager()->Modified())
            return;
        PageControl()->setCurrentIndex(0);
        FSayfaIcinKayit = true;
        const bool onaylandi = ConfirmUnsavedChanges();
        FSayfaIcinKayit = false;
        if (!onaylandi)
            return;
        const int id = Entity() ? Entity()->Id() : 0;
        if (id <= 0) {
            InputControlManager()->SetModified(true);
            return;
        }
        if (RunUserAction([this, id] { LoadEntity(id); }, this) && !InputControlManager()->Modified())
            PageControl()->setCurrentIndex(FRightsPage);
    });
}

void TFKullanici::HandleFormKey(int &aKey)
{
    if (aKey == Qt::Key_F4 && ui->beRol->hasFocus()) {
        aKey = 0;
        RunUserAction([this] { ChooseRole(); });
        return;
    }
    TFRepoKart::HandleFormKey(aKey);
}

TFKullanici::~TFKullanici()
{
    // The controls read the services' entities: they go first.
    delete ui->dbtlRolYetki;
    delete ui->cbxBOkumaTipi;
    FYetkiModel->Close();
}

TKullanici *TFKullanici::Entity() const { return FService->Entity(); }

void TFKullanici::AfterMap()
{
    // The stored password is never shown.
    ui->edtSifre->clear();
    ui->edtSifreCheck->clear();
    TKullanici *k = Entity();
    ui->beRol->setText(k && k->Rol() ? k->Rol()->Adi() : QString());
}

void TFKullanici::NewEntity()
{
    TFRepoKart::NewEntity();
    FService->New();
    TEntityControlMapper::mapEntityToControl(*Entity(), this);
    AfterMap();
    FRolOnizleme.clear();
    FYetkiler.clear();
    FYetkileriRoleGoreVer = false;
    InputControlManager()->SetModified(false);
}

void TFKullanici::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    FService->Load(aId);
    if (!Entity())
        throw Exception(QStringLiteral("Kullanıcı Bulunamadı!"));
    TEntityControlMapper::mapEntityToControl(*Entity(), this);
    AfterMap();
    FRolOnizleme.clear();
    FYetkiler = GetYetkiListByKullaniciID(*FKullaniciYetkiService, aId);
    FYetkileriRoleGoreVer = false;
    InputControlManager()->SetModified(false);
}

void TFKullanici::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    TKullanici *k = Entity();
    if (!k)
        return;
    ShowRights();
    const int color = k->GetAyarAsInteger(kMessageColor, 0);
    const int index = ui->cbxChatColor->findData(color);
    ui->cbxChatColor->setCurrentIndex(index >= 0 ? index : 0);
    ui->chkDogumGunuHatirlat->setChecked(k->GetAyarAsBoolean(kDogumGunuHatirlat, false));
    InputControlManager()->SetModified(false);
}

void TFKullanici::ShowRights()
{
    QList<kalmora::orm::Entity *> rows;
    for (TKullaniciYetki *y : FYetkiler)
        rows << y;
    kalmora::ui::TGridColumn &check = YetkiModeli::Ac(*FYetkiModel, std::make_unique<TEntityRowSource>(
            *kalmora::orm::Model::Class<TKullaniciYetki>(),
            QStringList{QStringLiteral("Id"), QStringLiteral("UstYetkiId"), QStringLiteral("Kod"), QStringLiteral("Adi"),
                        QStringLiteral("Yetkili")},
            rows));
    // A super user's rights are all granted: nothing to tick.
    TKullanici *k = Entity();
    bool super = false;
    try {
        super = k && k->Rol() && k->isSuperKullanici();
    } catch (const std::exception &) {
    }
    check.ReadOnly = super;
    check.OnValueChanged = [this](int aRow) { YetkiDegisti(aRow); };
    YetkiModeli::Bagla(*ui->dbtlRolYetki, *FYetkiModel);
}

int TFKullanici::YetkiRow(const QString &aKod) const
{
    return YetkiModeli::SatirOf(*FYetkiModel, aKod);
}

void TFKullanici::SetYetki(int aRow, bool aYetkili)
{
    YetkiModeli::Ayarla(*FYetkiModel, aRow, aYetkili);
}

void TFKullanici::YetkiDegisti(int aRow)
{
    if (FSkipYetkiChanged || !Entity())
        return;
    bool yetkili = FYetkiModel->Value(aRow, 4).toBool();
    // The parent row by the code: a role's preview rows are not stored yet.
    const int ustSatir = YetkiModeli::SatirOf(*FYetkiModel, YetkiModeli::UstKod(FYetkiModel->Value(aRow, 2)).toString());
    if (ustSatir >= 0 && !FYetkiModel->Value(ustSatir, 4).toBool()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Bu bölüme ait bölüm görme yetkisi kaldırıldığı için değişiklik "
                                            "yapılamaz.\r\nYetki değişikliği yapmak istiyorsanız bir üst "
                                            "bölüme görme yetkisi vermelisiniz."));
        yetkili = false;
    }
    // The row and every row below it, in memory until the user saves.
    const QString kod = FYetkiModel->Value(aRow, 2).toString();
    for (TKullaniciYetki *y : FYetkiler)
        if (y->Kod() == kod || y->Kod().startsWith(kod + QLatin1Char('.')))
            y->SetYetkili(yetkili);
    InputControlManager()->SetModified(true);
    FSkipYetkiChanged = true;
    ShowRights();
    FSkipYetkiChanged = false;
    // Back on the changed row.
    if (const int row = YetkiRow(kod); row >= 0) {
        const QModelIndex index = ui->dbtlRolYetki->TreeModel()->IndexOfRow(row, 3);
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ui->dbtlRolYetki->expand(p.siblingAtColumn(0));
        ui->dbtlRolYetki->setCurrentIndex(index);
    }
}

void TFKullanici::ChooseRole()
{
    std::shared_ptr<TFormResult> result = TFRepoKart::Execute<TFRol>(
        nullptr, 0, false, true, {QStringLiteral("SelectionMode"), true}, fskModal);
    if (result && result->Result() == 1)
        RolSecildi(result->GetValue(QStringLiteral("EntityId")).toInt());
}

void TFKullanici::RolSecildi(int aRolId)
{
    TKullanici *k = Entity();
    TRol *rol = FRolService->GetById(aRolId);
    if (!k || !rol)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Kullanıcıya ait yetkiler değiştirilip \"") + rol->Adi()
                                       + QStringLiteral("\" rolüne ait yetkiler yüklenecektir.\r\nDevam etmek istiyor "
                                                        "musunuz?"),
                                   mbYes))
        return;
    k->SetRol(FService->ObjectManager().Find<TRol>(aRolId));
    ui->beRol->setText(rol->Adi());
    InputControlManager()->SetModified(true);
    FRolOnizleme = TYetkiManager::GetInstance().KullaniciRolYetkileriniGetir(k->Id(), aRolId, *FRolYetkiService,
                                                                            *FKullaniciYetkiService);
    FYetkiler.clear();
    for (const auto &y : FRolOnizleme)
        FYetkiler << y.get();
    FYetkileriRoleGoreVer = true;
    ShowRights();
}

void TFKullanici::SaveEntity()
{
    TKullanici *k = Entity();
    if (!k)
        return;
    if (ui->edtSifre->text() != ui->edtSifreCheck->text()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Girdiğiniz kullanıcı şifresi ile doğrulama şifresi "
                                                                    "farklı!\r\nLütfen şifrenizi tekrar giriniz.!"));
        return;
    }
    if (!k->Rol()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kullanıcıya Bir Rol Seçmelisiniz!"));
        return;
    }
    TEntityControlMapper::mapControlToEntity(this, *k);
    if (!ui->edtSifre->text().isEmpty())
        KullaniciSifresiniAta(*k, ui->edtSifre->text());
    if (k->Id() < 1)
        FYetkileriRoleGoreVer = true;
    k->SetAyarAsInteger(kMessageColor, ui->cbxChatColor->currentData().toInt());
    k->SetAyarAsBoolean(kDogumGunuHatirlat, ui->chkDogumGunuHatirlat->isChecked());
    k->MoveAyarlarDictionaryToEntityField();
    {
        TBusy busy;
        FService->Save();
        TYetkiManager &yetki = TYetkiManager::GetInstance();
        if (FYetkileriRoleGoreVer) {
            FYetkileriRoleGoreVer = false;
            yetki.KullaniciyaRolYetkileriniVer(k->Id(), k->Rol()->Id(), *FRolYetkiService, *FKullaniciYetkiService);
        } else {
            for (TKullaniciYetki *y : FYetkiler)
                yetki.KullaniciYetkiDegistirKaydet(k->Id(), y->Kod(), y->Yetkili(), *FKullaniciYetkiService);
        }
    }
    FRolOnizleme.clear();
    FYetkiler = GetYetkiListByKullaniciID(*FKullaniciYetkiService, k->Id());
    ui->edtSifre->clear();
    ui->edtSifreCheck->clear();
    TAppManager &app = TAppManager::GetInstance();
    if (TKullanici *aktif = app.AktifKullanici(); aktif && aktif->Id() == k->Id()) {
        // The logged-in user: his settings and rights follow at once.
        aktif->SetAyarAsInteger(kMessageColor, ui->cbxChatColor->currentData().toInt());
        aktif->SetAyarAsBoolean(kDogumGunuHatirlat, ui->chkDogumGunuHatirlat->isChecked());
        app.KullaniciAyarlariniSakla(aktif);
        TFRol::YetkilerDegisti();
    }
    ShowRights();
    InputControlManager()->SetModified(false);
    if (FSayfaIcinKayit && CloseAfterSave()) {
        // Saved on the way to the rights page: the card stays open on them,
        // and its caller still learns of the save when it closes.
        FormResult()->SetResult(FormResultCode::Ok);
        FormResult()->SetValue(QStringLiteral("EntityId"), k->Id());
        return;
    }
    FinishSave(k->Id());
}
