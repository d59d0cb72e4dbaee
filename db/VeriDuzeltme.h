#pragma once

#include <QString>
#include <QStringList>

class TCariBase;
class TStok;
class TStokUrunGrubu;
class IProgress;

namespace kalmora::orm {
class ObjectManager;
}

// Service tools that repair inconsistent stock and account data. Each tool
// runs in a worker thread on a connection of its own, behind a progress
// window whose stop button ends it, and in one transaction: it changes
// everything it found or nothing (also when stopped).
// The two account tools write a text report of what they changed into the
// report folder, also when they fail (then with the failure and the note
// that nothing was changed).
class TVeriDuzeltme {
public:
    // The database of the program's connection, the program folder as the
    // report folder and the active user.
    TVeriDuzeltme();
    // The database of aConnectionString (TConnectionConfiguration::GetConnectionString).
    TVeriDuzeltme(const QString &aConnectionString, const QString &aRaporKlasoru, int aKullaniciId);

    // Report files of the two account tools.
    static QString CariHareketRaporDosyaAdi() { return QStringLiteral("CariHareketGuncellenenler.txt"); }
    static QString HKPRaporDosyaAdi() { return QStringLiteral("HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme.txt"); }
    QString RaporDosyasi(const QString &aDosyaAdi) const;
    const QString &RaporKlasoru() const { return FRaporKlasoru; }

    // Makes the quantity on hand of the product (or, without one, of every
    // product of the group) equal to the number of its serials in stock by
    // adding lines to the user's quick stock entry of today. All lines or
    // none are saved; an error reaches the caller after the rollback (a stop
    // as EAbort).
    void SeriAdediniStokAdedineAta(TStok *aStok, TStokUrunGrubu *aUrunGrubu);
    // How many products of the group that tool would change (quantity on
    // hand other than the number of serials in stock), asked before it runs.
    int SeriAdediFarkliUrunSayisi(TStokUrunGrubu *aUrunGrubu);

    // Re-points the debit note of prescription sales to the account of the
    // sale's collection when the two differ. False when it failed (the
    // user has been told) or was stopped (nothing changed, nothing said).
    bool ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme();

    // Sets the collection of prescriptions whose collected amount differs
    // from the debit note by exactly the drug co-payment total to the debit
    // amount. False when it failed (the user has been told).
    bool HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme();

    // The name of a card as the reports write it: name and surname of a
    // patient or doctor, the name of an institution, the title of a current
    // account.
    static QString CariAdiSoyadi(const TCariBase *aCari);
    // The program's general number format: shortest form, decimal comma.
    static QString SayiMetni(double aDeger);

private:
    using TAdim = void (TVeriDuzeltme::*)(kalmora::orm::ObjectManager &, QStringList &, IProgress &);
    bool CariAraci(TAdim aAdim, const QString &aDosyaAdi, const QString &aHataMetni);
    void ReceteliSatisAdimlari(kalmora::orm::ObjectManager &aManager, QStringList &aRapor, IProgress &aProgress);
    void HKPFarkiAdimlari(kalmora::orm::ObjectManager &aManager, QStringList &aRapor, IProgress &aProgress);
    void RaporuYaz(const QString &aDosya, const QStringList &aSatirlar) const;

    QString FConnectionString;
    QString FRaporKlasoru;
    int FKullaniciId = 0;
};
