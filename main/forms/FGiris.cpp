#include "common/Interaction.h"
#include "data/VeritabaniHatasi.h"
#include "main/forms/FGiris.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "db/connection/DBConnection.h"
#include "main/KullaniciKilidi.h"
#include "ui/providers/KullaniciProvider.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace {
const QString kLastActiveUserName = QStringLiteral("LastActiveUserName");
}

TFGiris::TFGiris(QWidget *aParent) : QDialog(aParent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FGiris"));
    setWindowTitle(QStringLiteral("Norvik Yazılım"));
    setFixedSize(662 + 10, 362 + 10);

    TAppManager &app = TAppManager::GetInstance();
    app.EczaneParametreleriniYukle();

    edtKullaniciSifresi = new QLineEdit(this);
    edtKullaniciSifresi->setObjectName(QStringLiteral("edtKullaniciSifresi"));
    edtKullaniciSifresi->setEchoMode(QLineEdit::Password);
    btnGiris = new QPushButton(QStringLiteral("Giriş"), this);
    btnGiris->setObjectName(QStringLiteral("btnGiris"));
    btnGiris->setDefault(true);
    btnKapat = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    lcbKullanici = new TNorvik_cxEntityComboBox(this);
    lcbKullanici->setObjectName(QStringLiteral("lcbKullanici"));
    LblVersiyon = new QLabel(Tools::GetApplicationVersion(), this);
    LblVersiyon->setObjectName(QStringLiteral("LblVersiyon"));
    LblAdi_SAdi = new QLabel(QStringLiteral("Eczacı Adı Soyadı"), this);
    LblAdi_SAdi->setObjectName(QStringLiteral("LblAdi_SAdi"));

    // The active users, each shown by its code; a code may be typed as well.
    // The service owns what it loads: the application manager keeps a copy of
    // the user who logs in.
    FKullaniciService = std::make_unique<TKullaniciService>();
    lcbKullanici->SetProvider(std::make_shared<TKullaniciProvider>(*FKullaniciService), false, false);
    lcbKullanici->SetFixedList(false);
    lcbKullanici->SetEditButtonVisible(false);
    lcbKullanici->SetValidateOnLeave(false);

    if (TEczaneParametreleri *p = app.EczaneParametreleri())
        LblAdi_SAdi->setText(p->EczaciAdi + QLatin1Char(' ') + p->EczaciSoyadi + QStringLiteral(" - ") + p->EczaneAdi);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(40, 40, 40, 30);
    grid->setRowStretch(0, 1);
    grid->addWidget(LblAdi_SAdi, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı"), this), 2, 0);
    grid->addWidget(lcbKullanici, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı Şifresi"), this), 3, 0);
    grid->addWidget(edtKullaniciSifresi, 3, 1, 1, 2);
    grid->addWidget(btnGiris, 4, 1);
    grid->addWidget(btnKapat, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("Versiyon  :"), this), 5, 0);
    grid->addWidget(LblVersiyon, 5, 1, 1, 2);
    // The user is filled in already: the password comes first.
    setTabOrder(edtKullaniciSifresi, btnGiris);
    setTabOrder(btnGiris, btnKapat);
    setTabOrder(btnKapat, lcbKullanici);

    connect(btnGiris, &QPushButton::clicked, this, &TFGiris::btnGirisClick);
    connect(btnKapat, &QPushButton::clicked, this, [this] { done(mrClose); });
}

TFGiris::~TFGiris()
{
    // The list's provider reads the window's user service: it goes first.
    delete lcbKullanici;
}

void TFGiris::showEvent(QShowEvent *aEvent)
{
    lcbKullanici->setEditText(Tools::LoadLocalSettingAsString(kLastActiveUserName, QStringLiteral("norvik")));
    edtKullaniciSifresi->setFocus();
    QDialog::showEvent(aEvent);
}

void TFGiris::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(52, 152, 219));
    g.setColorAt(1, QColor(236, 240, 241));
    p.fillRect(rect(), g);
    p.setPen(QColor(41, 128, 185));
    p.drawRect(rect().adjusted(2, 2, -3, -3));
}

void TFGiris::mousePressEvent(QMouseEvent *aEvent)
{
    // The borderless window is dragged by its background.
    if (aEvent->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(aEvent);
}

void TFGiris::btnGirisClick()
{
    const QString kod = lcbKullanici->currentText();
    QString sifre = edtKullaniciSifresi->text();
    TKullanici *kullanici = nullptr;
    std::unique_ptr<TKullaniciKilidi> kilit;
    try {
        kullanici = KullaniciDogrula(*FKullaniciService, kod, sifre);
        // One login per user: the lock of another session refuses it; a lock
        // that cannot be asked for refuses it as well.
        kilit = std::make_unique<TKullaniciKilidi>(TDBConnection::GetInstance().ConnectionString(), kullanici->Id());
        if (!kilit->Al()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), TKullaniciKilidi::ZatenBagliMesaji(kod));
            return;
        }
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), HataMesaji(e));
        return;
    }
    TAppManager &app = TAppManager::GetInstance();
    app.DestroyAktifKullanici();
    app.SetAktifKullanici(kullanici);
    app.SetAktifKullaniciSifresi(sifre);
    sifre.fill(QChar(0));
    edtKullaniciSifresi->clear();
    TKullaniciKilidi::SetAktifKilit(std::move(kilit));
    Tools::SaveLocalSettingAsString(kLastActiveUserName, kod);
    done(mrOk);
}

bool TFGiris::Execute(QWidget *aOwner)
{
    TFGiris form(aOwner);
    return form.exec() == mrOk;
}
