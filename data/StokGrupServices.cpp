/*
 * Finds rows of the product look-up lists by code, description or id, and makes the missing ones
 * on request. The find-or-make methods share one path: check or trim the key, ask FindFirst, and
 * only on a miss fill a new entity and hand it to SaveNew, which saves it and passes ownership to
 * the object manager. FindFirst takes the row with the lowest Id, so repeated values give a stable
 * answer and no error. Services with nothing but the generic behaviour have just their
 * constructors and destructor here.
 */
#include "data/StokGrupServices.h"

#include "common/ToolsGS1.h"
#include "common/ToolsText.h"

using kalmora::orm::Model;
using kalmora::orm::Prop;

TStokDepartmanService::TStokDepartmanService() = default;
TStokDepartmanService::TStokDepartmanService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokDepartmanService::~TStokDepartmanService() = default;
TStokRafService::TStokRafService() = default;
TStokRafService::TStokRafService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokRafService::~TStokRafService() = default;
TStokAtcKoduService::TStokAtcKoduService() = default;
TStokAtcKoduService::TStokAtcKoduService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokAtcKoduService::~TStokAtcKoduService() = default;
TStokIcBirimService::TStokIcBirimService() = default;
TStokIcBirimService::TStokIcBirimService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokIcBirimService::~TStokIcBirimService() = default;
TStokFirmaService::TStokFirmaService() = default;
TStokFirmaService::TStokFirmaService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokFirmaService::~TStokFirmaService() = default;
TStokFormulBirimService::TStokFormulBirimService() = default;
TStokFormulBirimService::TStokFormulBirimService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokFormulBirimService::~TStokFormulBirimService() = default;
TStokIcAdetService::TStokIcAdetService() = default;
TStokIcAdetService::TStokIcAdetService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokIcAdetService::~TStokIcAdetService() = default;
TStokEtkenMaddeService::TStokEtkenMaddeService() = default;
TStokEtkenMaddeService::TStokEtkenMaddeService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokEtkenMaddeService::~TStokEtkenMaddeService() = default;
TStokOzelGrup1Service::TStokOzelGrup1Service() = default;
TStokOzelGrup1Service::TStokOzelGrup1Service(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokOzelGrup1Service::~TStokOzelGrup1Service() = default;
TStokOzelGrup2Service::TStokOzelGrup2Service() = default;
TStokOzelGrup2Service::TStokOzelGrup2Service(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokOzelGrup2Service::~TStokOzelGrup2Service() = default;
TStokOzelGrup3Service::TStokOzelGrup3Service() = default;
TStokOzelGrup3Service::TStokOzelGrup3Service(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokOzelGrup3Service::~TStokOzelGrup3Service() = default;

// An empty name is answered before any query runs, so a stored row with an empty Adi is never
// returned from here.
TStokDepartman *TStokDepartmanService::GetByAdi(const QString &aAdi)
{
    if (aAdi.isEmpty())
        return nullptr;
    return FindFirst(QStringLiteral("Adi"), aAdi);
}

// The rate is used only for a new row. If the department exists with 10 and the call passes 20,
// the stored one comes back still at 10.
TStokDepartman *TStokDepartmanService::GetAddStokDepartman(const QString &aAdi, double aKdvOrani)
{
    if (TStokDepartman *d = GetByAdi(aAdi))
        return d;
    auto d = std::make_unique<TStokDepartman>();
    d->SetAdi(aAdi);
    d->SetKdvOrani(aKdvOrani);
    return SaveNew(std::move(d));
}

// The name of a shelf is its Aciklama, so that is the property searched, not Kod, which SaveNewRaf
// leaves empty.
TStokRaf *TStokRafService::GetRafByAdi(const QString &aAdi)
{
    return FindFirst(QStringLiteral("Aciklama"), aAdi);
}

// Makes a row on every call without looking for an existing one. A caller that wants one shelf per
// name asks GetRafByAdi first.
TStokRaf *TStokRafService::SaveNewRaf(const QString &aAdi)
{
    auto r = std::make_unique<TStokRaf>();
    r->SetKod(QString());
    r->SetAciklama(aAdi);
    return SaveNew(std::move(r));
}

TStokAtcKodu *TStokAtcKoduService::GetAtcKodu(const QString &aKod, const QString &aAciklama)
{
    // The trimmed text is used both for the search and for the new row, so " N02 " and "N02" lead
    // to the same entry.
    const QString kod = aKod.trimmed();
    if (kod.isEmpty())
        return nullptr;
    if (TStokAtcKodu *a = FindFirst(QStringLiteral("Kod"), kod))
        return a;
    auto a = std::make_unique<TStokAtcKodu>();
    // The description is written only here; an entry found above keeps its own, whatever aAciklama
    // says.
    a->SetKod(kod);
    a->SetAciklama(aAciklama);
    return SaveNew(std::move(a));
}

TStokIcBirim *TStokIcBirimService::GetIcBirim(const QString &aKod)
{
    const QString kod = aKod.trimmed();
    if (kod.isEmpty())
        return nullptr;
    // The code is tried before the description: if the text is the code of one row and the
    // description of another, the row with that code wins.
    if (TStokIcBirim *b = FindFirst(QStringLiteral("Kod"), kod))
        return b;
    if (TStokIcBirim *b = FindFirst(QStringLiteral("Aciklama"), kod))
        return b;
    auto b = std::make_unique<TStokIcBirim>();
    // With both texts set, a later call finds this row by code, and GetIcBirimByAciklama finds it
    // too.
    b->SetKod(kod);
    b->SetAciklama(kod);
    return SaveNew(std::move(b));
}

TStokIcBirim *TStokIcBirimService::GetIcBirimByAciklama(const QString &aAciklama)
{
    return FindFirst(QStringLiteral("Aciklama"), aAciklama);
}

TStokFirma *TStokFirmaService::GetFirma(const QString &aKod)
{
    // The key is tested and searched as given, without the trimming GetIcBirim does, so a key of
    // blanks counts as a code here.
    if (aKod.isEmpty())
        return nullptr;
    if (TStokFirma *f = FindFirst(QStringLiteral("Kod"), aKod))
        return f;
    if (TStokFirma *f = FindFirst(QStringLiteral("Aciklama"), aKod))
        return f;
    auto f = std::make_unique<TStokFirma>();
    f->SetKod(aKod);
    f->SetAciklama(aKod);
    return SaveNew(std::move(f));
}

TStokFirma *TStokFirmaService::GetFirmaByVademecumId(int aVademecumId)
{
    return FindFirst(QStringLiteral("VademecumId"), aVademecumId);
}

TStokFirma *TStokFirmaService::GetFirmaByAciklama(const QString &aAciklama)
{
    return FindFirst(QStringLiteral("Aciklama"), aAciklama);
}

TStokFirma *TStokFirmaService::AddFirmaWithVademecumId(int aVademecumId, const QString &aKod, const QString &aAciklama)
{
    QString kod = aKod;
    QString aciklama = aAciklama;
    // New rows store their texts in upper case, so the description is raised in the same way
    // before it is compared.
    if (GetFirmaByAciklama(Tools::MakeTurkLettersUpperCase(aciklama))) {
        if (TStokFirma *f = GetFirmaByVademecumId(aVademecumId))
            return f;
        // The id keeps the texts apart from the row that holds the description. With id 42, code
        // "abc" and description "Abc" already taken, the new row gets "ABC(42)" in both.
        const QString ek = QStringLiteral("(%1)").arg(aVademecumId);
        kod += ek;
        aciklama += ek;
    }
    auto f = std::make_unique<TStokFirma>();
    f->SetKod(Tools::MakeTurkLettersUpperCase(kod));
    f->SetAciklama(Tools::MakeTurkLettersUpperCase(aciklama));
    f->SetVademecumId(aVademecumId);
    return SaveNew(std::move(f));
}
