/*
 * Finds or creates the row that ties a wholesaler name and GLN from an e-invoice to an account and
 * branch. AktarDepoKontrol looks for the exact pair, then for the name alone, and lets SaveDepo
 * add a row for a GLN the name was not yet seen with. KartKaydet writes a row from values chosen
 * on a card. Both prepare a new row with New and Entity and write it with Save, while changed
 * accounts are flushed first through the object manager.
 */
#include "data/EFaturaDepoService.h"

#include "common/ApplicationExceptions.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/EFaturaDepoRepository.h"

using kalmora::orm::Prop;

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEFaturaDepo>;
template class TRepositoryBase<TEFaturaDepo>;
template class IServiceBase<TEFaturaDepo>;
template class TServiceBase<TEFaturaDepo, TEFaturaDepoRepository>;

int TEFaturaDepoService::FindDepoSubeIDByName(const QString &aDepoAdi, const QString &aGln, bool aSubeEslestir)
{
    auto c = GetAll();
    if (!aDepoAdi.isEmpty())
        c.Where(Prop(QStringLiteral("DepoAdi")) == aDepoAdi);
    // With aSubeEslestir false the GLN plays no part, so a row of any branch can answer.
    if (aSubeEslestir)
        c.Where(Prop(QStringLiteral("Sube.GLN")) == aGln);
    // A name can have several rows, one for each GLN it came with; ordering by Id makes the oldest
    // one the steady answer.
    const TEFaturaDepo *d = c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
    return d ? d->Id() : -1;
}

TEFaturaDepo *TEFaturaDepoService::AktarDepoKontrol(const QString &aDepoAdi, const QString &aGln)
{
    // The exact pair goes first, so a known GLN returns its own row and nothing is written.
    if (!aGln.isEmpty()) {
        const int id = FindDepoSubeIDByName(aDepoAdi, aGln, true);
        if (id > 0)
            return GetById(id);
    }
    const int id = FindDepoSubeIDByName(aDepoAdi, aGln, false);
    if (id <= 0)
        return nullptr;
    // This row serves to find the account. If the name is known with GLN 111 and the invoice
    // carries 222, the first lookup gives -1, this one finds the 111 row, and SaveDepo adds a 222
    // row for the same account.
    TEFaturaDepo *depo = GetById(id);
    // The row holds a TCariBase; SaveDepo needs the TCari with its branch list and GLN, so it is
    // fetched by id.
    TCari *cari = depo && depo->Cari() ? FindCariById(depo->Cari()->Id()) : nullptr;
    if (!cari)
        return nullptr;
    if (aGln.isEmpty())
        return depo;
    return SaveDepo(aDepoAdi, aGln, cari);
}

TEFaturaDepo *TEFaturaDepoService::SaveDepo(const QString &aDepoAdi, const QString &aGln, TCari *aCari)
{
    kalmora::orm::ObjectManager &m = ObjectManager();
    TCariSube *sube = nullptr;
    if (!aGln.isEmpty()) {
        sube = m.Find<TCariSube>().Where(Prop(QStringLiteral("GLN")) == aGln).OrderBy(QStringLiteral("Id")).Take(1)
                   .UniqueResult();
        // Checked before anything is written, so a refused GLN leaves no branch or row behind.
        if (sube && aCari && sube->Cari() && sube->Cari()->Id() != aCari->Id())
            throw Exception(QStringLiteral("Gln numarası ") + sube->Cari()->HesapUnvani()
                            + QStringLiteral(" deposunda tanımlı.") + QStringLiteral("\r\n")
                            + QStringLiteral(" o yuzden ilgili fatura aktarılmayacaktır.") + QStringLiteral("\r\n")
                            + QStringLiteral("Bu Gln yi Cari tanımlarından ilgili depoya tanıttıktan sonra işleme "
                                             "devam edebilirsiniz..."));
        if (!sube && aCari) {
            // The number is the branch count plus one: an account with two branches gets "Depo-3".
            auto yeni = std::make_unique<TCariSube>(
                aCari, QStringLiteral("Depo-") + QString::number(aCari->Subeler().Items().size() + 1), aGln);
            // Taken before the move; the list then owns the branch and this pointer still refers
            // to it.
            sube = yeni.get();
            aCari->Subeler().Add(std::move(yeni));
            if (aCari->GlnNo().isEmpty())
                aCari->SetGlnNo(aGln);
            // Writes the new branch before the row that will refer to it.
            RunSave([&] { m.Flush(aCari); });
        }
    }
    New();
    TEFaturaDepo *depo = Entity();
    depo->SetDepoAdi(aDepoAdi);
    depo->SetCari(aCari);
    depo->SetSube(sube);
    Save(depo);
    return depo;
}

QList<TEFaturaDepoSatiri> TEFaturaDepoService::GetBrowseList()
{
    QList<TEFaturaDepoSatiri> sonuc;
    for (const TEFaturaDepo *d : GetAll().OrderBy(QStringLiteral("DepoAdi")).List()) {
        TEFaturaDepoSatiri s;
        s.Id = d->Id();
        s.DepoAdi = d->DepoAdi();
        // The title is read through TCari; for an account that is missing or of another kind it
        // stays empty.
        if (const auto *cari = dynamic_cast<const TCari *>(d->Cari()))
            s.HesapUnvani = cari->HesapUnvani();
        if (const TCariSube *sube = d->Sube()) {
            s.SubeAdi = sube->Adi();
            s.SubeGLNNo = sube->GLN();
        }
        sonuc << s;
    }
    return sonuc;
}

TEFaturaDepo *TEFaturaDepoService::KartKaydet(int aId, const QString &aDepoAdi, TCari *aCari, TCariSube *aSube)
{
    // Trimming is for the test only: a name of blanks is refused, any other is stored as typed.
    if (aDepoAdi.trimmed().isEmpty())
        throw EEntityFieldCannotBeEmpty(QStringLiteral("Depo Adı Boş Geçilemez!"), QStringLiteral("Depo Adı"));
    if (!aCari)
        throw EEntityFieldCannotBeEmpty(QStringLiteral("Aktarılacak Depo Boş Geçilemez!"), QStringLiteral("Aktarılacak Depo"));
    TEFaturaDepo *depo = aId > 0 ? GetByIdRefreshed(aId) : nullptr;
    // Reached for a new card and also when no row has the given id.
    if (!depo) {
        New();
        depo = Entity();
    }
    depo->SetDepoAdi(aDepoAdi);
    depo->SetCari(aCari);
    depo->SetSube(aSube);
    // A GLN the account already has is kept; only an empty one is filled from the branch.
    if (aSube && aCari->GlnNo().isEmpty()) {
        aCari->SetGlnNo(aSube->GLN());
        RunSave([&] { ObjectManager().Flush(aCari); });
    }
    Save(depo);
    return depo;
}

QList<TCari *> TEFaturaDepoService::DepoCarileri()
{
    return ObjectManager()
        .Find<TCari>()
        .Where(Prop(QStringLiteral("HesapTipi")) == int(chtDepolar))
        .OrderBy(QStringLiteral("HesapUnvani"))
        .List();
}

TCari *TEFaturaDepoService::FindCariById(int aId)
{
    // An id of 0 or less means no account and is answered without a query.
    return aId > 0 ? ObjectManager().Find<TCari>(aId) : nullptr;
}

TCari *TEFaturaDepoService::FindCariByKod(const QString &aKod)
{
    return ObjectManager().Find<TCari>().Where(Prop(QStringLiteral("Kod")) == aKod).Take(1).UniqueResult();
}

TCariSube *TEFaturaDepoService::FindCariSubeById(int aId)
{
    return aId > 0 ? ObjectManager().Find<TCariSube>(aId) : nullptr;
}

TCari *TEFaturaDepoService::SearchCariByHesapUnvani(const QString &aHesapUnvani)
{
    return ObjectManager()
        .Find<TCari>()
        .Where(Prop(QStringLiteral("HesapUnvani")) == aHesapUnvani)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}
