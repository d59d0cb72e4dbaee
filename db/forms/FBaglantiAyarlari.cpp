/*
 * Brings the program from start to a usable database connection, asking the user only where it has
 * to. CheckStartupDatabase is the entry: it loads the stored settings, tests them and opens the
 * window when they do not lead to a complete database. SaveStep then repairs or creates the
 * database, stores the settings and checks version and schema. A TDBConnectionResult carries the
 * state from step to step, and dbcrDatabaseFound means that connection and schema both passed.
 * Dialogs, backup, restore and upgrade go through the callbacks of TStartupServices, and setup
 * mode runs the same steps without showing the window.
 */
#include "db/forms/FBaglantiAyarlari.h"

#include "common/ApplicationExceptions.h"
#include "common/widgets/ToolsWindows.h"
#include "common/ToolsVersion.h"
#include "data/AppManager.h"
#include "data/VeritabaniHatasi.h"
#include "db/DBConnectionChecks.h"
#include "db/PgArchive.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DeploymentSettings.h"
#include "db/connection/MachineProtection.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Callbacks such as RestoreDatabase, BackupDatabase and UpgradeDatabase are tested before use
// because they may be unset. Message, Confirm and CustomDialog are called without such a test.
TStartupServices &svc() { return TStartupServices::Instance(); }

void message(const QString &title, const QString &text) { svc().Message(title, text); }

QString captionOf(TDBConnectionResult r) { return EnumCaptions<TDBConnectionResult>().value(r); }

bool isInSetupMode() { return TAppManager::GetInstance().IsInSetupMode(); }
bool isMainComputer() { return TAppManager::GetInstance().IsRunningFromLocalDrive(); }

QString computerName()
{
    try {
        return Tools::GetComputerName();
    } catch (const Exception &) {
        // The name ends up in a server address, so a failure still gives one that means this
        // computer.
        return QStringLiteral("localhost");
    }
}

// Restores the template backup into the settings' database.
bool restoreTemplate(const TConnectionConfiguration &settings, const QString &file)
{
    // A missing callback counts as a failed restore, so SaveStep does not go on as if the data
    // were there.
    if (!svc().RestoreDatabase) {
        message(QStringLiteral("Hata"), QStringLiteral("Veritabanı geri yükleme işlemi tanımlı değil!"));
        return false;
    }
    return svc().RestoreDatabase(settings, file);
}

} // namespace

TFBaglantiAyarlari::TFBaglantiAyarlari(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bağlantı Ayarları"));
    // Its own task-bar button.
    setWindowFlag(Qt::Window, true);
    edtProviderName = new QLineEdit(QStringLiteral("SQL Server"), this);
    // Provider and database name are for display; only the server address can be typed. ShowStep
    // still replaces all three with the stored values.
    edtProviderName->setReadOnly(true);
    edtDatabaseName = new QLineEdit(QStringLiteral("Kalmora"), this);
    edtDatabaseName->setReadOnly(true);
    edtServerAddress = new QLineEdit(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Veritabanı Sunucusu"), edtProviderName);
    form->addRow(QStringLiteral("Veritabanı"), edtDatabaseName);
    form->addRow(QStringLiteral("Sunucu Adresi"), edtServerAddress);
    btnSakla = new QPushButton(QStringLiteral("Sakla"), this);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    // In a QDialog, Enter would otherwise press an auto-default button and could start a save
    // while the address is being typed.
    btnSakla->setAutoDefault(false);
    btnKapat->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSakla);
    buttons->addWidget(btnKapat);
    lblDagitimAyarlari = new QLabel(DagitimAyarlariMetni(), this);
    lblDagitimAyarlari->setObjectName(QStringLiteral("lblDagitimAyarlari"));
    lblDagitimAyarlari->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Paths are shown as they are, even if they contain characters that look like markup.
    lblDagitimAyarlari->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblDagitimAyarlari);
    layout->addLayout(buttons);
    connect(btnSakla, &QPushButton::clicked, this, [this] {
        try {
            SaveStep();
        } catch (const std::exception &e) {
            // A settings file that cannot be written, among others: the window stays open.
            message(QStringLiteral("Hata"), HataMesaji(e));
        }
    });
    // Any result other than mrOk makes Execute return false, so closing the window counts as no
    // connection.
    connect(btnKapat, &QPushButton::clicked, this, [this] { done(mrClose); });
}

TFBaglantiAyarlari::~TFBaglantiAyarlari() = default;

QString TFBaglantiAyarlari::DagitimAyarlariMetni()
{
    // Names the origin of a value in three cases: an empty File means no file holds it, a leading
    // ":" is a Qt resource path and so a value built into the program, and anything else is a real
    // file shown with the platform's separators.
    const auto source = [](const DeploymentSettings::TSourcedValue &v) {
        if (v.File.isEmpty())
            return QStringLiteral("hiçbir dosyada yok");
        if (v.File.startsWith(u':'))
            return QStringLiteral("programın kendi değeri");
        return QDir::toNativeSeparators(v.File);
    };
    QStringList lines{QStringLiteral("Dağıtım ayarları:")};
    const auto folder = DeploymentSettings::Lookup(QStringLiteral("DataFolder"));
    lines << QStringLiteral("Veri klasörü: %1 (%2)").arg(DeploymentSettings::DataFolder(), source(folder));
    const auto key = DeploymentSettings::Lookup(QStringLiteral("MachineKeyFile"));
    lines << QStringLiteral("Makine anahtarı: %1 (%2)").arg(DeploymentSettings::MachineKeyFile(), source(key));
    // The password itself is never shown: only where it comes from.
    const auto password = DeploymentSettings::Lookup(QStringLiteral("DefaultInstancePassword"));
    // If no file sets the password, the line shows the path of the instance secret file; otherwise
    // it says "ayarlı" and names the source.
    lines << (password.File.isEmpty()
                  ? QStringLiteral("Veritabanı parolası: %1").arg(DeploymentSettings::InstanceSecretFile())
                  : QStringLiteral("Veritabanı parolası: ayarlı (%1)").arg(source(password)));
    return lines.join(u'\n');
}

void TFBaglantiAyarlari::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads the settings, so hiding and showing the window again keeps what
    // was typed.
    if (!FShown) {
        FShown = true;
        Tools::CenterOnMainWindow(this);
        ShowStep();
    }
}

void TFBaglantiAyarlari::ShowStep()
{
    // Set here as well because Execute calls this step directly in setup mode, without a show
    // event.
    FShown = true;
    std::unique_ptr<TConnectionConfiguration> settings;
    try {
        settings = TDBConnection::LoadConnectionConfiguration();
    } catch (const Exception &) {
        // An unreadable file: the fields start empty and "Sakla" replaces it.
    }
    if (settings) {
        edtProviderName->setText(settings->ProviderName());
        edtDatabaseName->setText(settings->DatabaseName());
        edtServerAddress->setText(settings->ServerAddress());
        // Login and password have no field in the window. They are kept here so that SaveStep
        // writes them back when only the address changes.
        FUserName = settings->Username();
        FPassword = settings->Password();
    }
    // On the main computer the server is expected locally: a computer named PC1 gets PC1\KALMORA.
    // Elsewhere the field stays empty, and SaveStep asks for an address.
    if (edtServerAddress->text().trimmed().isEmpty() && isMainComputer())
        edtServerAddress->setText(computerName() + QStringLiteral("\\KALMORA"));
}

// Works in three stages: check the input, bring the database to a usable state, then store the
// settings. An early return leaves the window open with its fields intact; only done(mrOk) reports
// success to Execute. In setup mode most questions are skipped and taken as agreed.
void TFBaglantiAyarlari::SaveStep()
{
    if (edtDatabaseName->text().trimmed().isEmpty()) {
        message(QStringLiteral("Hata"), QStringLiteral("Veritabanı Girilmemiş!"));
        edtDatabaseName->setFocus();
        return;
    }
    if (edtServerAddress->text().trimmed().isEmpty()) {
        message(QStringLiteral("Hata"), QStringLiteral("Sunucu Adresi Girilmemiş!"));
        edtServerAddress->setFocus();
        return;
    }
    // Refused before anything is created: the settings file could not keep such a text.
    for (const auto &[edit, caption] : {std::pair{edtDatabaseName, QStringLiteral("Veritabanı adı")},
                                        std::pair{edtServerAddress, QStringLiteral("Sunucu adresi")}}) {
        // Tested field by field so that the message can name the field and the focus can go to it.
        const QString error = TConnectionConfiguration::CodePageError(caption, edit->text());
        if (!error.isEmpty()) {
            message(QStringLiteral("Hata"), error);
            edit->setFocus();
            return;
        }
    }
    const TConnectionConfiguration settings(edtProviderName->text(), edtDatabaseName->text(),
                                            edtServerAddress->text(), FUserName, FPassword);
    try {
        // The loop tested just the two edits; this asks the whole object, which also holds the
        // kept login and password.
        settings.CheckCodePage();
    } catch (const Exception &e) {
        message(QStringLiteral("Hata"), e.Message());
        return;
    }
    const bool setup = isInSetupMode();
    // Errors are not shown here, because a missing database or schema is turned into a question
    // below.
    TDBConnectionResult r = CheckConnection(&settings, false);
    // Must come before any creation. The call may change r: after a copy has been put in place, r
    // holds the result of a new check, and the creation branch is passed over if the database is
    // now found.
    if (r == dbcrDatabaseCannotBeFound && !takeLeftoverCopy(settings, r))
        return;

    // An existing, complete database skips this whole block. Inside it, r ends as
    // dbcrDatabaseRestored, dbcrOk after a build, or dbcrDatabaseSchemaCannotBeFound when nothing
    // was achieved.
    if (r != dbcrOk && r != dbcrDatabaseFound) {
        bool build = false;
        bool createDatabase = false;
        if (r == dbcrDatabaseCannotBeFound) {
            // An existing template file takes precedence over building from nothing. If the user
            // declines it or the restore fails, no build is tried instead: r and build keep their
            // values and the failure message below follows.
            const QString templateFile = svc().TemplateBackupFile ? svc().TemplateBackupFile() : QString();
            if (!templateFile.isEmpty() && QFileInfo::exists(templateFile)) {
                // The order of the tests matters: the restore runs only in setup mode or after the
                // user has agreed.
                if ((setup
                     || svc().Confirm(QStringLiteral("Onay"),
                                      QStringLiteral("Veritabanı Bulunamadı!\r\n Şimdi Oluşturmak İstermisiniz?")))
                    && restoreTemplate(settings, templateFile))
                    r = dbcrDatabaseRestored;
            } else if (setup
                       || svc().Confirm(QStringLiteral("Onay"),
                                        QStringLiteral("Veritabanı ve Veritabanı Şeması Bulunamadı!\r\n Şimdi "
                                                       "Oluşturmak İstermisiniz?"))) {
                build = true;
                createDatabase = true;
            }
        } else if (r == dbcrDatabaseSchemaCannotBeFound) {
            // The database itself exists, so createDatabase stays false and only its contents are
            // made. This question is asked in setup mode too.
            build = svc().Confirm(QStringLiteral("Onay"),
                                  QStringLiteral("Veritabanı Şeması Bulunamadı!\r\n Şimdi Oluşturmak İstermisiniz?"));
        } else {
            // Other codes, such as an unreachable server, cannot be mended from here. The cause is
            // named first, and the general failure message follows.
            message(QStringLiteral("Hata"), captionOf(r));
        }

        if (r == dbcrDatabaseRestored) {
            if (!setup)
                message(QStringLiteral("Mesaj"), QStringLiteral("Veritabanı dosyası ayarlandı!"));
        } else {
            bool built = false;
            if (build) {
                // Schema, objects, version row, imports and initial data are
                // written together: a failure leaves no half-built database.
                message(QStringLiteral("Uyarı"),
                        QStringLiteral("Başlangıç Verileri Oluşturulacak! Bu İşlem Biraz Zaman Alabilir!"));
                // The text is kept until the cursor is normal again, so the error dialog does not
                // appear under a busy cursor.
                QString failure;
                Tools::SetCursorBusy();
                try {
                    TDBConnectionChecks::CreateNewDatabase(settings, createDatabase);
                    built = true;
                } catch (const Exception &e) {
                    failure = e.Message();
                }
                Tools::SetCursorNormal();
                if (!built)
                    message(QStringLiteral("Hata"), failure);
            }
            if (built) {
                message(QStringLiteral("Mesaj"), QStringLiteral("Veritabanı Şeması ve Nesneleri Oluşturuldu!"));
                r = dbcrOk;
            } else {
                message(QStringLiteral("Hata"), QStringLiteral("Veritabanı Şeması Oluşturulamadı!"));
                // With this code neither branch below applies: nothing is stored and the window
                // stays open for another try.
                r = dbcrDatabaseSchemaCannotBeFound;
            }
        }
    }

    if (r == dbcrOk) {
        // Stored before the version check. If that check refuses, the settings remain on disk, but
        // the window does not report mrOk.
        TDBConnection::SaveConnectionConfiguration(settings);
        if (CheckVersionAndSchema(settings)) {
            try {
                // Only a freshly built database comes this way. If loading the parameters fails,
                // the method returns before done(mrOk).
                if (svc().EczaneParametreleriniYukle)
                    svc().EczaneParametreleriniYukle();
            } catch (const std::exception &e) {
                message(QStringLiteral("Hata"), HataMesaji(e));
                return;
            }
            message(QStringLiteral("Uyarı"), QStringLiteral("Ayarlar Saklandı!"));
            done(mrOk);
        }
    } else if (r == dbcrDatabaseFound || r == dbcrDatabaseRestored) {
        // A found or restored database brings its own data, so the parameter step of the branch
        // above is left out.
        TDBConnection::SaveConnectionConfiguration(settings);
        if (CheckVersionAndSchema(settings))
            done(mrOk);
    }
}

bool TFBaglantiAyarlari::takeLeftoverCopy(const TConnectionConfiguration &settings, TDBConnectionResult &r)
{
    // The data of a cut transfer or restore is somewhere under another
    // name: the user hears where, and no empty database takes its place.
    try {
        // Returns true when SaveStep may go on, with r possibly renewed, and false when it must
        // stop because the user was told or declined.
        const TDBConnectionChecks::TLeftoverCopies copies = TDBConnectionChecks::LeftoverCopies(settings);
        // Nothing was left behind: r is untouched and the usual creation may follow.
        if (copies.IsEmpty())
            return true;
        const QString text = TDBConnectionChecks::LeftoverCopiesText(settings, copies);
        const QString copy = copies.Single();
        // Without one single candidate the program does not choose between copies; it only shows
        // where they are.
        if (copy.isEmpty()) {
            message(QStringLiteral("Hata"), text);
            return false;
        }
        if (!svc().Confirm(QStringLiteral("Onay"), text))
            return false;
        // Puts the chosen copy in the place of the configured database; a failure ends in the
        // message below and stops the save.
        TPgArchive::ReplaceDatabase(settings, copy);
    } catch (const Exception &e) {
        message(QStringLiteral("Hata"), e.Message());
        return false;
    }
    // The caller's code is out of date after the replacement, so connection and schema are tested
    // anew.
    r = CheckConnection(&settings, false);
    return true;
}

QString TFBaglantiAyarlari::IlkCalistirmaMetni()
{
    // A first start is no error: it says what happens next.
    const QString ne = isInSetupMode()
        ? QStringLiteral("Kalmora bu bilgisayarda ilk kez çalışıyor: yerel veritabanı sunucusu, veritabanı ve ilk "
                         "kullanıcı (\"norvik\", şifresiz) şimdi oluşturulacak.")
        : QStringLiteral("Kalmora bu bilgisayarda ilk kez çalışıyor: açılan pencerede veritabanı sunucusunun adresini "
                         "girip \"Sakla\" ile kaydedin.");
    return captionOf(dbcrConfigurationNotFound) + QStringLiteral("\r\n") + ne;
}

bool TFBaglantiAyarlari::Execute()
{
    TFBaglantiAyarlari form;
    // Setup shows no window: the two steps run directly, and done() sets the result that is read
    // here. Exceptions from SaveStep then go to the caller, not to the handler of the "Sakla"
    // button.
    if (isInSetupMode()) {
        form.ShowStep();
        form.SaveStep();
        return form.result() == mrOk;
    }
    return form.exec() == mrOk;
}

// Tests in three stages, each only if the one before passed: the settings, the connection, the
// schema. The first failing stage gives the returned code. showErrors only decides whether the
// user hears of it; the code is the same either way.
TDBConnectionResult TFBaglantiAyarlari::CheckConnection(const TConnectionConfiguration *settings, bool showErrors)
{
    // The pointer may be null when no settings were loaded, so it is dereferenced only after this
    // check has given dbcrOk.
    TDBConnectionResult r = TDBConnectionChecks::CheckConfiguration(settings);
    if (r != dbcrOk) {
        if (showErrors && r == dbcrConfigurationNotFound)
            message(QStringLiteral("Kurulum"), IlkCalistirmaMetni());
        else if (showErrors)
            message(QStringLiteral("Hata"), captionOf(r));
        return r;
    }
    r = TDBConnectionChecks::CheckDatabaseConnection(*settings);
    if (r == dbcrDatabaseFound) {
        // The schema's code replaces dbcrDatabaseFound on failure. That is how SaveStep can tell a
        // database without a schema from a missing one.
        const TDBConnectionResult s = TDBConnectionChecks::CheckDatabaseSchema(*settings);
        if (s == dbcrOk)
            return dbcrDatabaseFound;
        if (showErrors)
            message(QStringLiteral("Hata"), captionOf(s));
        return s;
    }
    // In setup mode a missing database is the expected start and is about to be created, so it is
    // not reported as an error.
    if (showErrors && !(isInSetupMode() && r == dbcrDatabaseCannotBeFound))
        message(QStringLiteral("Hata"), captionOf(r));
    return r;
}

bool TFBaglantiAyarlari::CheckVersionAndSchema(const TConnectionConfiguration &settings)
{
    // Compares two values of the program itself before the database is asked. With ExeDBVersion 12
    // and 11 in the version info the start is refused; -1 stands for no version found and gets its
    // own text.
    const int v = Tools::GetApplicationDatabaseVersion();
    if (v != TDBConnection::ExeDBVersion) {
        const QString first = v == -1 ? QStringLiteral("Veritabanı Sürümü Version Info'da Bulunamadı!")
                                      : QStringLiteral("Version Info'daki Veritabanı Sürümü İle DataModule'deki "
                                                       "Birbirinden Farklı!");
        message(QStringLiteral("Hata"), first + QStringLiteral("\r\n")
                                            + QStringLiteral("Project|Options|Version Info|Comments Alanına "
                                                             "Veritabanı Versiyon Bilgisiniz Yazınız!")
                                            + QStringLiteral("\r\ndbVersion=%1").arg(TDBConnection::ExeDBVersion));
        return false;
    }

    TDBConnectionResult c = TDBConnection::GetInstance().CheckDatabaseVersion(settings);
    if (c == dbcrDatabaseVersionOlder) {
        // Only the main computer may upgrade; other computers are told to start the program there
        // first.
        if (!isMainComputer()) {
            message(QStringLiteral("Hata"),
                    QStringLiteral("Veritabanı Sürümü Uyumsuz!\r\nEczane Programını Ana Makineden Çalıştırınız!"));
            return false;
        }
        if (!svc().Confirm(QStringLiteral("Hata"),
                           QStringLiteral("Veritabanı Sürümü Eski!\r\nAktif Bütün Kullanıcıların Bağlantıları "
                                          "Sonlandırılacak ve Veritabanı Güncellenecektir!\r\nOnaylıyormusunuz?")))
            return false;
        // Tested after the user's consent but before anything is changed.
        if (!svc().UpgradeDatabase) {
            message(QStringLiteral("Hata"), QStringLiteral("Veritabanı güncelleme işlemi tanımlı değil!"));
            return false;
        }
        if (!svc().UpgradeDatabase(settings, QStringLiteral("VERİTABANI GÜNCELLEME İŞLEMİ BAŞARISIZ!")))
            return false;
        message(QStringLiteral("Bilgi"), QStringLiteral("Veritabanı Başarıyla Güncellendi!"));
        // The version is not read again. Setting the code here sends an upgraded database through
        // the same object check as one that was already compatible.
        c = dbcrDatabaseVersionCompatible;
    }
    // An older program must not work on a newer database, so there is no question here, only a
    // refusal.
    if (c == dbcrDatabaseVersionNewer) {
        message(QStringLiteral("Hata"),
                QStringLiteral("Veritabanı Sürümü Program Sürümünden Daha Yeni! Programın Son Halini Yükleyin!"));
        return false;
    }
    if (c == dbcrDatabaseVersionCompatible) {
        // The objects the program added after the data version reach an
        // existing database here; what cannot be added the check below shows.
        QStringList warnings, errors, actions, updateSql;
        const bool valid = TDBConnectionChecks::UpdateAndValidateDatabase(settings, &warnings, &errors, &actions,
                                                                          &updateSql)
            == dbcrDatabaseSchemaValid;
        // The outcome is passed on so that the rest of the program can know it; an invalid schema
        // does not stop the start.
        if (svc().SetDatabaseSchemeIsValid)
            svc().SetDatabaseSchemeIsValid(valid);
        if (!valid) {
            const QString text = QStringLiteral("Veritabanı [%1] Güncel Değil!").arg(settings.DatabaseName());
            // Asks until "Devam" is chosen. "Ayrıntılar" gives mrYes, shows the differences and
            // comes back to the question, and any answer other than mrNo repeats it too.
            while (true) {
                const int answer = svc().CustomDialog(QStringLiteral("Onay"), text,
                                                      {QStringLiteral("&Ayrıntılar"), QStringLiteral("&Devam")});
                if (answer == mrNo)
                    break;
                if (answer == mrYes && svc().ShowSchemaDifferences)
                    svc().ShowSchemaDifferences(warnings, errors, actions, updateSql);
            }
        }
    }
    return true;
}

bool TFBaglantiAyarlari::CheckNativeClient()
{
    if (TDBConnectionChecks::IsNativeClientInstalled())
        return true;
    message(QStringLiteral("Hata"), QStringLiteral("PostgreSQL sürücüsü ya da sunucu programları bulunamadı!"));
    return false;
}

bool TFBaglantiAyarlari::KurulumunAyarlariylaBaglan()
{
    // What the installation's first connection file would hold: this
    // computer's KALMORA cluster, the program's login and the installation's password.
    const TConnectionConfiguration settings(QStringLiteral("SQL Server"), QStringLiteral("Kalmora"),
                                            computerName() + QStringLiteral("\\KALMORA"), QString(), QString());
    // Quiet, because on a first start a missing database is no error but the case handled next.
    TDBConnectionResult r = CheckConnection(&settings, false);
    // Either code leads to the build without a question. The flag passed on is true only if the
    // database itself is missing, and false if just its schema is.
    if (r == dbcrDatabaseCannotBeFound || r == dbcrDatabaseSchemaCannotBeFound) {
        // The first user's start makes the database, in one transaction.
        Tools::SetCursorBusy();
        QString failure;
        try {
            TDBConnectionChecks::CreateNewDatabase(settings, r == dbcrDatabaseCannotBeFound);
        } catch (const Exception &e) {
            failure = e.Message();
        }
        Tools::SetCursorNormal();
        // Another user's first start may have made it at the same moment.
        r = CheckConnection(&settings, false);
        // A failed build counts only if the database is still not there. When another start won
        // the race, the check finds it and the failure text is dropped.
        if (r != dbcrDatabaseFound && !failure.isEmpty()) {
            message(QStringLiteral("Hata"), failure);
            return false;
        }
    }
    if (r != dbcrDatabaseFound) {
        // dbcrUnknown and a server that could not be reached were said already.
        if (r != dbcrUnknown && r != dbcrServerCannotBeFound)
            message(QStringLiteral("Hata"), captionOf(r));
        return false;
    }
    // Written only after the check has found a complete database, so a failed first attempt leaves
    // no settings file from here.
    TDBConnection::SaveConnectionConfiguration(settings);
    return true;
}

bool TFBaglantiAyarlari::CheckConnectionValidateDatabase()
{
    std::unique_ptr<TConnectionConfiguration> settings;
    TDBConnectionResult r;
    try {
        settings = TDBConnection::LoadConnectionConfiguration();
        // Only a computer without stored settings, outside setup mode and with a cluster from the
        // installation, tries the default connection. On success the file just written is loaded,
        // so both ways continue with stored settings.
        if (!settings && !isInSetupMode() && !TDBConnectionChecks::InstallationCluster().isEmpty()
            && KurulumunAyarlariylaBaglan())
            settings = TDBConnection::LoadConnectionConfiguration();
        // Without settings this passes null, and the resulting code opens the window below.
        r = CheckConnection(settings.get(), true);
    } catch (const EMachineKey &e) {
        // The stored password cannot be opened: the key file is what to mend.
        r = dbcrErrorInConfiguration;
        // Handled apart from the general case so that the user sees the message about the key and
        // not just the caption for wrong settings.
        message(QStringLiteral("Hata"), e.Message());
    } catch (const Exception &) {
        // A file that is not a JSON object counts as wrong settings: the window can mend it.
        r = dbcrErrorInConfiguration;
        message(QStringLiteral("Hata"), captionOf(r));
    }

    // Reinstalling over an existing database needs two confirmations in a row; a no to either
    // keeps the database and goes on with it.
    if (r == dbcrDatabaseFound && isInSetupMode()
        && svc().Confirm(QStringLiteral("Onay"), QStringLiteral("Kalmora veritabanı zaten var. Yeniden yüklensin mi?"))
        && svc().Confirm(QStringLiteral("Onay"),
                         QStringLiteral("Eczane programına ait tüm bilgilerinizin olduğu data dosyası mevcuttur.\r\n"
                                        "Data dosyanız günün tarihi ile yedek alındıktan sonra boş bir data dosyası "
                                        "oluşturulacaktır.\r\nKayıtlı verilerinize ulaşmak için yetkili firmadan "
                                        "yardım almalısınız.\r\nBuna rağmen devam ETMEK İSTİYORMUSUNUZ?"))) {
        if (!svc().BackupDatabase || !svc().GenerateBackupFilename) {
            message(QStringLiteral("Hata"), QStringLiteral("Veritabanı yedekleme işlemi tanımlı değil!"));
        } else {
            const QString file =
                TDBConnection::DataFolder() + QStringLiteral("/SetupBackup/") + svc().GenerateBackupFilename();
            // The drop runs only if the backup reported success. Changing r then makes Execute run
            // below, where setup mode creates the new database; if either call fails, the old code
            // stays and the existing database is used.
            if (svc().BackupDatabase(*settings, file) && TDBConnection::DropDatabase(*settings))
                r = dbcrDatabaseCannotBeFound;
        }
    }

    // A usable database skips the window and counts as ok at once.
    const bool windowOpened = r != dbcrOk && r != dbcrDatabaseFound;
    bool ok = windowOpened ? Execute() : true;
    if (ok) {
        // The window may have stored a different address, so the copy loaded at the start is no
        // longer valid.
        if (windowOpened)
            settings = TDBConnection::LoadConnectionConfiguration();
        if (!settings)
            return false;
        // The main computer may upgrade the database and add missing objects, and a refusal there
        // ends the start. Other computers only compare the schema and pass the result on; ok stays
        // true even if it is invalid.
        if (isMainComputer()) {
            ok = CheckVersionAndSchema(*settings);
        } else {
            const bool valid = TDBConnectionChecks::ValidateDatabaseSchema(*settings) == dbcrDatabaseSchemaValid;
            if (svc().SetDatabaseSchemeIsValid)
                svc().SetDatabaseSchemeIsValid(valid);
        }
    }
    // Dropping the server's extra login has no counterpart here: the local
    // cluster admits no login but its own.
    return ok;
}

bool TFBaglantiAyarlari::CheckStartupDatabase()
{
    // The outermost handler of the start: whatever the steps below let through becomes a message
    // and a false.
    try {
        if (isMainComputer())
            TDBConnection::CreateDataFolders();
        // The driver check comes first and stops the chain on failure, so no connection is tried
        // without the driver and server programs.
        return CheckNativeClient() && CheckConnectionValidateDatabase();
    } catch (const std::exception &e) {
        message(QStringLiteral("Hata"), HataMesaji(e));
        return false;
    }
}
