/*
 * Carries out numbered upgrade steps that change stored parameters, rights and report designs. Run
 * picks the step and passes its change as a callback to a helper that loads a parameter model,
 * applies the change and saves it, or calls YetkiEkle for rights, or the registered hook for
 * designs. Everything goes through the caller's connection, and the parameter and rights helpers
 * create their own object managers on it for each call. Steps that build on one another depend on
 * their order, such as a right and the right below it.
 */
#include "db/UpgradeCodeSteps.h"

#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/ParametreService.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "platform/orm/ObjectManager.h"

namespace {

void storeDesignOf(kalmora::orm::Connection &c, const QString &section, const QString &design)
{
    if (const TUpgradeCodeSteps::TStoreDesign &store = *TUpgradeCodeSteps::StoreDesignsToDatabase)
        store(c, section, design);
}

using kalmora::orm::Connection;
using kalmora::orm::ObjectManager;

// The callback runs between load and save on the complete model, so a step sets only the fields it
// is about and the others go back as they were read.
void programParameters(Connection &c, const std::function<void(TProgramParametreleri &)> &change)
{
    ObjectManager manager(c, true);
    TProgramParametreleriService service(manager);
    auto model = service.LoadParametre();
    change(*model);
    service.SaveParametre(*model);
}

void pharmacyParameters(Connection &c, const std::function<void(TEczaneParametreleri &)> &change)
{
    ObjectManager manager(c, true);
    TEczaneParametreleriService service(manager);
    auto model = service.LoadParametre();
    change(*model);
    service.SaveParametre(*model);
}

// Text of spaces only counts as blank. A value already entered is kept, so a repeated step does
// not undo the user's choice.
void setIfBlank(QString &field, const QString &value)
{
    if (field.trimmed().isEmpty())
        field = value;
}

// The tables below fill this by position, so a change in the field order would silently swap their
// rates and amounts.
struct Band {
    double minFiyat, fiyDKOran, fiyKOran, perFiy;
};

// The parameter type accepts only arrays of exactly six rows, so a table of another length does
// not compile. All six bands are overwritten; nothing is merged with the old values.
void setBands(TProgramParametreleri &p, const Band (&b)[6])
{
    // The pointer arrays let one index reach the numbered fields: b[0] fills MinFiyat1,
    // FiyDKOran1, FiyKOran1 and PerFiy1. Each array must list its fields in ascending order, or
    // rows would mix values of different bands.
    double *minFiyat[] = {&p.MinFiyat1, &p.MinFiyat2, &p.MinFiyat3, &p.MinFiyat4, &p.MinFiyat5, &p.MinFiyat6};
    double *dk[] = {&p.FiyDKOran1, &p.FiyDKOran2, &p.FiyDKOran3, &p.FiyDKOran4, &p.FiyDKOran5, &p.FiyDKOran6};
    double *k[] = {&p.FiyKOran1, &p.FiyKOran2, &p.FiyKOran3, &p.FiyKOran4, &p.FiyKOran5, &p.FiyKOran6};
    double *per[] = {&p.PerFiy1, &p.PerFiy2, &p.PerFiy3, &p.PerFiy4, &p.PerFiy5, &p.PerFiy6};
    for (int i = 0; i < 6; ++i) {
        *minFiyat[i] = b[i].minFiyat;
        *dk[i] = b[i].fiyDKOran;
        *k[i] = b[i].fiyKOran;
        *per[i] = b[i].perFiy;
    }
}

// In both tables perFiy is the width of the band times both rates, rounded to two decimals. The
// second row here spans 50 - 10 = 40, and 40 * 1.08 * 1.28 = 55.30. After a change to a limit,
// recalculate perFiy for that row and the next one.
constexpr Band Bands1129[6] = {{10, 9, 28, 13.95},   {50, 8, 28, 55.30},   {100, 7, 28, 68.48},
                               {200, 4, 28, 133.12}, {400, 2, 18, 240.72}, {1000000, 2, 13, 1152138.96}};
// Only five bands are in use; the row of zeros clears what an earlier table left in the sixth.
constexpr Band Bands1139[6] = {{100, 8, 28, 138.24},  {200, 6, 28, 135.68},          {328, 3, 28, 168.76},
                               {657, 3, 18, 399.87},  {1000000, 3, 13, 1163135.32}, {0, 0, 0, 0}};

} // namespace

// Works in two passes, roles first and then users. Each pass looks up the parent right of every
// holder, because the new right is stored with that parent's id; a holder without the parent is
// passed over.
void TUpgradeCodeSteps::YetkiEkle(Connection &aConnection, const QString &parentKod, const QString &kod,
                                  const QString &caption, bool granted)
{
    {
        // The inner scope ends the managers of the role pass before the user pass creates its own
        // on the same connection.
        ObjectManager rolesManager(aConnection, true), rightsManager(aConnection, true);
        TRolService roles(rolesManager);
        TRolYetkiService rights(rightsManager);
        for (TRol *rol : roles.GetAllList())
            if (TRolYetki *parent = GetByYetkiKod(rights, rol->Id(), parentKod))
                AddUpdateRolYetki(rights, kod, caption, granted, parent->Id(), rol->Id());
    }
    ObjectManager usersManager(aConnection, true), rightsManager(aConnection, true);
    TKullaniciService users(usersManager);
    TKullaniciYetkiService rights(rightsManager);
    for (TKullanici *user : users.GetAllList())
        if (TKullaniciYetki *parent = GetByYetkiKod(rights, user->Id(), parentKod))
            AddUpdateKullaniciYetki(rights, kod, caption, granted, parent->Id(), user->Id());
}

void TUpgradeCodeSteps::IlaclardaKarOraniVeYuzdeleriniGuncelle(Connection &aConnection)
{
    programParameters(aConnection, [](TProgramParametreleri &p) {
        setBands(p, Bands1129);
        p.KarOraniFiyataGore = true;
    });
}

// A number without a case changes nothing and raises no error.
void TUpgradeCodeSteps::Run(int codeStep, Connection &c)
{
    switch (codeStep) {
    case 2:
        pharmacyParameters(c, [](TEczaneParametreleri &p) {
            p.GuvenlikGetir = true;
            p.SifreGetir = true;
        });
        break;
    case 3:
        // The order matters: the second call looks for the right that the first one adds.
        // Reversed, it would find no parent on a first run and add nothing.
        YetkiEkle(c, QStringLiteral("kalmora.satışlar"), QStringLiteral("kalmora.satışlar.fiyatgör"), QStringLiteral("Fiyat Gör"), true);
        YetkiEkle(c, QStringLiteral("kalmora.satışlar.fiyatgör"), QStringLiteral("kalmora.satışlar.fiyatgör.görüntüle"),
                  QStringLiteral("Görüntüle"), true);
        break;
    case 4: storeDesignOf(c, QStringLiteral("TRecete.ReceteArkasiDokum"), QStringLiteral("ReceteArkasiDokum")); break;
    case 5: storeDesignOf(c, QStringLiteral("TRecete.HesapliReceteDokumu"), QStringLiteral("HesapliReceteDokumu")); break;
    case 6:
        storeDesignOf(c, QStringLiteral("TRecete"), QStringLiteral("RecBazKarekodDok"));
        storeDesignOf(c, QStringLiteral("TRecete"), QStringLiteral("KKRecIlacListesi"));
        break;
    case 7: storeDesignOf(c, QStringLiteral("TFPerakendeSatis"), QStringLiteral("Kupur")); break;
    case 8:
        // These prefixes are filled only where blank, in one load and save for all four.
        programParameters(c, [](TProgramParametreleri &p) {
            setIfBlank(p.EFaturaBasSeri, QStringLiteral("EFS"));
            setIfBlank(p.EArsivBasSeri, QStringLiteral("EAS"));
            setIfBlank(p.EArsivInternetBasSeri, QStringLiteral("EIS"));
            setIfBlank(p.SgkBasSeri, QStringLiteral("SGK"));
        });
        break;
    case 9:
        YetkiEkle(c, QStringLiteral("kalmora.analizler"), QStringLiteral("kalmora.analizler.cirokarlılıkvetahsilatanalizi"),
                  QStringLiteral("Ciro Karlılık ve Tahsilat Analizleri"), true);
        YetkiEkle(c, QStringLiteral("kalmora.analizler.cirokarlılıkvetahsilatanalizi"),
                  QStringLiteral("kalmora.analizler.cirokarlılıkvetahsilatanalizi.görüntüle"), QStringLiteral("Görüntüle"), true);
        break;
    // Assigned outright, unlike the prefixes of step 8: running the step again resets a value
    // changed in the meantime.
    case 10: programParameters(c, [](TProgramParametreleri &p) { p.FiyatOtomatik = true; }); break;
    case 11: pharmacyParameters(c, [](TEczaneParametreleri &p) { p.MinSearchCharsCount = 3; }); break;
    case 12: programParameters(c, [](TProgramParametreleri &p) { setIfBlank(p.GkkBasSeri, QStringLiteral("GOC")); }); break;
    case 13: pharmacyParameters(c, [](TEczaneParametreleri &p) { p.TibbiMalzemeKdvOrani = 18; }); break;
    case 14: IlaclardaKarOraniVeYuzdeleriniGuncelle(c); break;
    case 15:
        programParameters(c, [](TProgramParametreleri &p) { p.IlacDisiOtomatik = true; });
        pharmacyParameters(c, [](TEczaneParametreleri &p) { p.TumStoklariIEGMdenCikart = true; });
        break;
    case 16:
        pharmacyParameters(c, [](TEczaneParametreleri &p) {
            p.Kdv6 = 10;
            p.Kdv7 = 20;
            p.KdvDegisimCalistir = true;
        });
        break;
    // Replaces the bands that step 14 stored, so it has to run after it; KarOraniFiyataGore is not
    // touched.
    case 17: programParameters(c, [](TProgramParametreleri &p) { setBands(p, Bands1139); }); break;
    case 18:
        YetkiEkle(c, QStringLiteral("kalmora.satışlar"), QStringLiteral("kalmora.satışlar.ebelgeyönetimi"),
                  QStringLiteral("E-Belge Yönetimi"), true);
        YetkiEkle(c, QStringLiteral("kalmora.satışlar.ebelgeyönetimi"), QStringLiteral("kalmora.satışlar.ebelgeyönetimi.görüntüle"),
                  QStringLiteral("Görüntüle"), true);
        break;
    default: break;
    }
}
