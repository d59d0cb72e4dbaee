#pragma once

// One database of the whole entity model per test program, reachable both
// through a connection of the test's own and through the program's shared
// connection (so that services made without a manager work as in the program).

#include "tests/db/ClusterSettings.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/PasswordVerifier.h"
#include "data/Rol.h"
#include "data/RolService.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/Errors.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Statement.h"
#include "tests/harness/TestCluster.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace fixture {

inline TConnectionConfiguration SettingsFor(const QString &database)
{
    return kalmora::test::clusterSettings(database);
}

struct SharedDatabase {
    QTemporaryDir dir;
    QString name;
    QSqlDatabase db;
    std::unique_ptr<kalmora::orm::Connection> connection;

    void Open()
    {
        QFile ini(dir.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(dir.filePath(QStringLiteral("data"))).toUtf8());
        ini.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));

        RegisterEntityModel();
        db = kalmora::test::freshDatabase(QString(), &name);
        connection = std::make_unique<kalmora::orm::Connection>(db);
        kalmora::orm::DatabaseManager(*connection).BuildDatabase();
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(SettingsFor(name));
        QVERIFY(TDBConnection::GetInstance().Connection());
    }

    void Close()
    {
        TAppManager::FreeInstance();
        TDBConnection::FreeInstance();
        connection.reset();
    }

    // A second, independent connection to the same database (another workstation).
    std::unique_ptr<kalmora::orm::Connection> Other(const QString &connectionName)
    {
        return std::make_unique<kalmora::orm::Connection>(kalmora::test::connect(name, connectionName));
    }

    QVariant Value(const QString &sql, const QVariantList &params = {})
    {
        try {
            QSqlQuery q = kalmora::orm::ExecuteStatement(db, sql, params);
            return q.next() ? q.value(0) : QVariant();
        } catch (const kalmora::orm::SqlError &) {
            return {};
        }
    }

    bool Exec(const QString &sql, const QVariantList &params = {})
    {
        try {
            kalmora::orm::ExecuteStatement(db, sql, params);
            return true;
        } catch (const kalmora::orm::SqlError &e) {
            qWarning() << e.Message();
            return false;
        }
    }
};

// A role saved through its service on the manager.
inline TRol *NewRol(kalmora::orm::ObjectManager &m, const QString &adi, const QString &kod, int ustRolId)
{
    TRolService service(m);
    auto rol = std::make_unique<TRol>(adi, ustRolId);
    rol->SetKod(kod);
    service.Save(rol.get());
    return rol.release();
}

// A user whose SIFRE column holds exactly aSifreKolonu (a verifier or an older plain value).
inline TKullanici *NewKullanici(kalmora::orm::ObjectManager &m, const QString &kod, const QString &sifreKolonu,
                                TRol *rol, bool durum = true)
{
    TKullaniciService service(m);
    auto k = std::make_unique<TKullanici>();
    k->SetKod(kod);
    k->SetAdi(QStringLiteral("Ad ") + kod);
    k->SetSifre(sifreKolonu);
    k->SetRol(rol);
    k->SetDurum(durum);
    service.Save(k.get());
    return k.release();
}

// The role "Kalfa" (code 00001) with the user "kalfa", logged in as the
// program's active user (read through a service of its own); the user as
// saved on aManager.
inline TKullanici *AktifKalfa(kalmora::orm::ObjectManager &aManager)
{
    TRol *rol = NewRol(aManager, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
    TKullanici *k = NewKullanici(aManager, QStringLiteral("kalfa"), QStringLiteral("x"), rol);
    TKullaniciService service;
    TAppManager::GetInstance().SetAktifKullanici(service.GetById(k->Id()));
    return k;
}

// Whether the catalogue holds the full code.
inline bool InCatalogue(const TUygulamaYetkisi *aNode, const QString &aKod)
{
    if (!aNode || !aKod.startsWith(aNode->Kod()))
        return false;
    if (aNode->Kod() == aKod)
        return true;
    for (const TUygulamaYetkisi *child : aNode->AltYetkiler())
        if (InCatalogue(child, aKod))
            return true;
    return false;
}

// The active user's rights: exactly these codes below the root
// ("section.action"), each granted or refused as paired. The action of a
// section with dated rights, named without a date, is the user's on both
// dates, as the stored rows of a role hold it.
inline void SetRights(const QList<QPair<QString, bool>> &aHaklar)
{
    const TUygulamaYetkisi *katalog = TYetkiManager::GetInstance().UygulamaYetkisi(TYetkiManager::KokKod);
    QList<QPair<QString, bool>> kodlar;
    for (const auto &[kod, yetkili] : aHaklar) {
        const QString tam = TYetkiManager::KokKod + u'.' + kod;
        const qsizetype nokta = tam.lastIndexOf(u'.');
        const QString bolum = tam.left(nokta);
        if (!InCatalogue(katalog, tam) && InCatalogue(katalog, bolum + QStringLiteral(".günceltarih"))) {
            for (const char *tarih : {".eskitarih", ".günceltarih"})
                kodlar.append({bolum + QString::fromUtf8(tarih) + tam.mid(nokta), yetkili});
        } else {
            kodlar.append({tam, yetkili});
        }
    }
    std::vector<std::unique_ptr<TKullaniciYetki>> rows;
    QList<TKullaniciYetki *> list;
    QHash<QString, TKullaniciYetki *> byKod; // a code named twice: the last one
    for (const auto &[kod, yetkili] : kodlar) {
        if (TKullaniciYetki *y = byKod.value(kod)) {
            y->SetYetkili(yetkili);
            continue;
        }
        auto y = std::make_unique<TKullaniciYetki>(kod, QStringLiteral("x"), 0);
        y->SetYetkili(yetkili);
        list << y.get();
        byKod.insert(kod, y.get());
        rows.push_back(std::move(y));
    }
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(list, false, false);
}

// The new ("yeni"), edit ("düzelt") and delete ("sil") rights of the
// sections' codes, those named in aAksiyonlar granted.
inline QList<QPair<QString, bool>> SectionRights(const QStringList &aBolumler,
                                                 const QStringList &aAksiyonlar = {QStringLiteral("yeni"),
                                                                                   QStringLiteral("düzelt"),
                                                                                   QStringLiteral("sil")})
{
    QList<QPair<QString, bool>> haklar;
    for (const QString &bolum : aBolumler)
        for (const QString &aksiyon : {QStringLiteral("yeni"), QStringLiteral("düzelt"), QStringLiteral("sil")})
            haklar.append({bolum + u'.' + aksiyon, aAksiyonlar.contains(aksiyon)});
    return haklar;
}

// The new, edit and delete rights of one section as given.
inline void SetSectionRights(const QString &aBolum, bool aYeni, bool aDuzelt, bool aSil)
{
    SetRights({{aBolum + QStringLiteral(".yeni"), aYeni},
               {aBolum + QStringLiteral(".düzelt"), aDuzelt},
               {aBolum + QStringLiteral(".sil"), aSil}});
}

} // namespace fixture
