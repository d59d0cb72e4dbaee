/*
 * Defines the parts of the two models that need the full unit types or the member lists, chiefly
 * their descriptions and the ownership of the units.
 */
#include "data/ProgramParametreleri.h"

#include "data/GrupBase.h"

TSMSFirma::TSMSFirma(TSmsFirmaTipi aFirma, const QString &aKullaniciAdi, const QString &aKullaniciSifresi,
                     const QString &aBayiKodu, const QString &aAnahtarKelime, const QString &aIptalMesaji)
    : Id(aFirma), KullaniciAdi(aKullaniciAdi), KullaniciSifresi(aKullaniciSifresi), BayiKodu(aBayiKodu),
      AnahtarKelime(aAnahtarKelime), IptalMesaji(aIptalMesaji)
{
}

const TParametreClass &TSMSFirma::ParametreClass() { KALMORA_PARAMETRE_DESCRIBE(TSMSFirma, KALMORA_SMS_FIRMA) }

// Defaulted here because destroying the unique_ptr members needs the complete unit types, which
// the header only declares.
TProgramParametreleri::TProgramParametreleri() = default;
TProgramParametreleri::~TProgramParametreleri() = default;

const TParametreClass &TProgramParametreleri::ParametreClass()
{
    KALMORA_PARAMETRE_DESCRIBE(TProgramParametreleri, KALMORA_PROGRAM_PARAMETRELERI)
}

TSMSFirma *TProgramParametreleri::GetSmsFirma(TSmsFirmaTipi aFirma)
{
    // Searched backwards so that the last duplicate wins: with Ids 2, 5, 2 a search for 2 returns
    // index 2, not 0.
    for (qsizetype i = SMSFirma.size() - 1; i >= 0; --i)
        if (SMSFirma[i].Id == aFirma)
            return &SMSFirma[i];
    return nullptr;
}

void TProgramParametreleri::TakeExternals(std::unique_ptr<TStokIcAdet> aIcBirim,
                                          std::unique_ptr<TStokFormulBirim> aFormulBirim)
{
    FOwnedIcBirim = std::move(aIcBirim);
    FOwnedFormulBirim = std::move(aFormulBirim);
}
