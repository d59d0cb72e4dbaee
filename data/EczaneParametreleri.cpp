/*
 * Builds the descriptions of the settings classes from the field lists in the header, and holds
 * the account lookups and the ownership of the entities the settings refer to.
 */
#include "data/EczaneParametreleri.h"

#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/Kurum.h"
#include "data/StokUrunGrubu.h"

TMCSigorta::TMCSigorta(TMCKurumBilgisi aKurum, const QString &aKullaniciAdi, const QString &aKullaniciSifresi)
    : Id(aKurum), KullaniciAdi(aKullaniciAdi), KullaniciSifresi(aKullaniciSifresi)
{
}

const TParametreClass &TMCSigorta::ParametreClass() { KALMORA_PARAMETRE_DESCRIBE(TMCSigorta, KALMORA_MC_SIGORTA) }

TEczaneEFaturaDepo::TEczaneEFaturaDepo(TCalisilacakEczaDepo aDepo, const QString &aEczaneKodu,
                                       const QString &aKullaniciAdi, const QString &aKullaniciSifresi,
                                       const QString &aDosyaYolu)
    : Id(aDepo), EczaneKodu(aEczaneKodu), KullaniciAdi(aKullaniciAdi), KullaniciSifresi(aKullaniciSifresi),
      DosyaYolu(aDosyaYolu)
{
}

const TParametreClass &TEczaneEFaturaDepo::ParametreClass()
{
    KALMORA_PARAMETRE_DESCRIBE(TEczaneEFaturaDepo, KALMORA_ECZANE_EFATURA_DEPO)
}

TEczaneParametreleri::TEczaneParametreleri() = default;
// Defined here, where the entity headers are included, because freeing FExternals needs more than
// the forward declaration of Entity.
TEczaneParametreleri::~TEczaneParametreleri() = default;

const TParametreClass &TEczaneParametreleri::ParametreClass()
{
    KALMORA_PARAMETRE_DESCRIBE(TEczaneParametreleri, KALMORA_ECZANE_PARAMETRELERI)
}

// The result points into the list, so it holds only until the list is changed.
TMCSigorta *TEczaneParametreleri::GetMCKurum(TMCKurumBilgisi aKurum)
{
    // Goes from the end, so with two entries for one insurer the later one answers.
    for (qsizetype i = MCSigorta.size() - 1; i >= 0; --i)
        if (MCSigorta[i].Id == aKurum)
            return &MCSigorta[i];
    return nullptr;
}

TEczaneEFaturaDepo *TEczaneParametreleri::GetEfatDepo(TCalisilacakEczaDepo aDepo)
{
    for (qsizetype i = EFatDepo.size() - 1; i >= 0; --i)
        if (EFatDepo[i].Id == aDepo)
            return &EFatDepo[i];
    return nullptr;
}

void TEczaneParametreleri::TakeExternals(std::vector<std::unique_ptr<kalmora::orm::Entity>> aExternals)
{
    // Entities handed over earlier are freed here, so pointers to them must be replaced as well.
    FExternals = std::move(aExternals);
}
