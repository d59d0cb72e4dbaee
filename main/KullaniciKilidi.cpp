#include "main/KullaniciKilidi.h"

#include "db/connection/DataConnection.h"
#include "platform/orm/Errors.h"
#include "platform/orm/Statement.h"

#include <QSqlQuery>

#include "common/ApplicationExceptions.h"

TKullaniciKilidi::TKullaniciKilidi(const QString &aConnectionString, int aKullaniciId)
    : FBaglanti(std::make_unique<TDataConnection>(aConnectionString)), FKullaniciId(aKullaniciId)
{
}

TKullaniciKilidi::~TKullaniciKilidi()
{
    try {
        Birak();
    } catch (...) {
        // The server frees a session's locks when its connection ends anyway.
    }
}

bool TKullaniciKilidi::Al()
{
    if (FTutuluyor)
        return true;
    FBaglanti->Connect();
    try {
        QSqlQuery q = kalmora::orm::ExecuteStatement(FBaglanti->Database(),
                                                     QStringLiteral("SELECT pg_try_advisory_lock($1, $2)"),
                                                     {KilitAlani, FKullaniciId});
        FTutuluyor = q.next() && q.value(0).toBool();
    } catch (const kalmora::orm::SqlError &e) {
        throw Exception(e.Message());
    }
    if (!FTutuluyor)
        FBaglanti->Disconnect();
    return FTutuluyor;
}

void TKullaniciKilidi::Birak()
{
    if (!FTutuluyor)
        return;
    FTutuluyor = false;
    // Closing the session releases its locks.
    FBaglanti->Disconnect();
}

QString TKullaniciKilidi::ZatenBagliMesaji(const QString &aKullaniciAdi)
{
    return aKullaniciAdi + QStringLiteral(" adlı kullanıcı zaten bağlı. Farklı bir Kullanıcı Adı ile giriniz.");
}

namespace {
std::unique_ptr<TKullaniciKilidi> &aktifKilit()
{
    static std::unique_ptr<TKullaniciKilidi> kilit;
    return kilit;
}
} // namespace

TKullaniciKilidi *TKullaniciKilidi::AktifKilit() { return aktifKilit().get(); }

void TKullaniciKilidi::SetAktifKilit(std::unique_ptr<TKullaniciKilidi> aKilit)
{
    std::unique_ptr<TKullaniciKilidi> onceki = std::exchange(aktifKilit(), std::move(aKilit));
    onceki.reset();
}
