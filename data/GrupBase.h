/*
 * Defines the common row of the code lists and one small class per list, all stored in the same
 * table. TGrupBase holds the data, the accessors and the shared mapping. A list class adds no
 * data: it inherits the constructors and supplies a Map that names TGrupBase as its base and sets
 * the discriminator value that marks its rows. Rows can form a tree through the parent link and
 * the child list, both typed as the common base. Adding a list therefore means a new class with
 * its own unused discriminator value.
 */
#pragma once

#include "data/EntityBase.h"
#include "data/HaveKod.h"

#include <QString>

// Code lists of the program: one table GRUP, one class per list, told apart
// by GRUP_TYPE. A row has a code, a description, an optional parent row (the
// address hierarchy) and the id of the matching drug-information record.
// Codes and descriptions are unique within one list only.
class TGrupBase : public TEntityBase, public IHaveKod {
public:
    // The using lines in the list classes bring in the two-argument constructor only, since
    // default constructors are not inherited that way. The implicit default constructor of a list
    // class relies on this one.
    TGrupBase() = default;
    TGrupBase(const QString &aKod, const QString &aAciklama);

    // Sets up the table, the columns and the required and unique checks for the whole hierarchy,
    // so a change here affects every list.
    static void Map(kalmora::orm::ClassMap<TGrupBase> &m);

    // There is no setter because FRowVersion is mapped as the version field, which is the ORM's to
    // maintain.
    int RowVersion() const { return FRowVersion; }
    // Returns a copy, as the override of the IHaveKod method, whereas Aciklama() returns a
    // reference into the row.
    QString Kod() const override { return FKod; }
    void SetKod(const QString &aKod) override { FKod = aKod; }
    const QString &Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &aValue) { FAciklama = aValue; }
    // Reads the parent through the lazy link. A parent is optional, so callers must be ready for a
    // null pointer.
    TGrupBase *UstGrup() const { return FUstGrup.Get(); }
    // The parameter is the common base, so the list of the parent is not checked: a TUlke row and
    // a TStokRaf row are accepted alike. The caller has to choose a parent from the right list.
    void SetUstGrup(TGrupBase *aValue) { FUstGrup.Set(aValue); }
    // Hands out the mapped list itself, not a copy, so what the caller changes in it changes this
    // row. It can be reached only through a non-const row.
    kalmora::orm::List<TGrupBase> &AltGruplar() { return FAltGruplar; }
    int VademecumId() const { return FVademecumId; }
    void SetVademecumId(int aValue) { FVademecumId = aValue; }

private:
    int FRowVersion = 0;
    QString FKod;
    QString FAciklama;
    kalmora::orm::Lazy<TGrupBase> FUstGrup;
    kalmora::orm::List<TGrupBase> FAltGruplar;
    // Stays 0 until SetVademecumId() is called or a stored value is loaded.
    int FVademecumId = 0;
};

// Shelves.
class TStokRaf : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    // Hides TGrupBase::Map rather than overriding it, as static methods cannot be virtual. The
    // inherited one takes a ClassMap<TGrupBase>, so each list class needs a Map with its own
    // parameter type.
    static void Map(kalmora::orm::ClassMap<TStokRaf> &m)
    {
        // GRUP_TYPE holds this value for the rows of the class: a shelf is stored with S_RAF and
        // read back as TStokRaf because of it. The value must be unique among the list classes,
        // and changing it would cut the class off from rows already stored.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_RAF"));
    }
};

// ATC codes.
class TStokAtcKodu : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokAtcKodu> &m)
    {
        // Uniqueness of codes is per list, so a code such as "A1" may exist here under S_ATC and
        // again among the shelves under S_RAF.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_ATC"));
    }
};

// Inner units.
class TStokIcBirim : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokIcBirim> &m)
    {
        // Only the ending separates S_ICBIRIM, the inner units, from S_ICADET, the inner counts;
        // they are two lists with rows of their own.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_ICBIRIM"));
    }
};

// Active substances.
class TStokEtkenMadde : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokEtkenMadde> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_ETKENM"));
    }
};

// Indications.
class TStokEndikasyonMadde : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokEndikasyonMadde> &m)
    {
        // With 12 characters this is the longest discriminator value in use here, so the GRUP_TYPE
        // column has to hold at least that many.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_ENDIKASYON"));
    }
};

// Formula units.
class TStokFormulBirim : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokFormulBirim> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_FBR"));
    }
};

// Inner counts.
class TStokIcAdet : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokIcAdet> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_ICADET"));
    }
};

// Pharmaceutical forms.
class TStokFarmasotikForm : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokFarmasotikForm> &m)
    {
        // S_FFRM has two Fs, while S_FRM belongs to the manufacturers in TStokFirma. Dropping one
        // letter would put two classes on the same value.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_FFRM"));
    }
};

// Pharmaceutical shapes.
class TStokFarmasotikSekil : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokFarmasotikSekil> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_FSKL"));
    }
};

// Pharmacological groups.
class TStokFarmakolojikGrup : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokFarmakolojikGrup> &m)
    {
        // S_FGRP is a fixed list of its own and has nothing to do with the numbered custom groups,
        // whose values contain OG.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_FGRP"));
    }
};

// Doses.
class TStokDoz : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokDoz> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_DOZ"));
    }
};

// Maximum doses.
class TStokAzamiDoz : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokAzamiDoz> &m)
    {
        // Maximum doses are kept apart from the doses under S_DOZ. Neither class derives from the
        // other, so a dose needed in both lists takes two rows.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_ADOZ"));
    }
};

// Ways of use.
class TStokKullanimSekli : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokKullanimSekli> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_KSKL"));
    }
};

// Manufacturers.
class TStokFirma : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokFirma> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_FRM"));
    }
};

// Reimbursement instructions.
class TStokButceTalimati : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokButceTalimati> &m)
    {
        // The mapping adds no column, so an instruction consists of just the code, description,
        // parent and record id of the base class.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_BTLM"));
    }
};

// Retail-sale warnings.
class TStokPerakendeUyari : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokPerakendeUyari> &m)
    {
        // S_PUYR here and S_RUYR in TStokReceteUyari differ in one letter; mixing them up would
        // swap the retail and the prescription warnings.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_PUYR"));
    }
};

// Prescription-sale warnings.
class TStokReceteUyari : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokReceteUyari> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_RUYR"));
    }
};

// Product custom group 1.
class TStokOzelGrup1 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokOzelGrup1> &m)
    {
        // The custom groups are three classes with the values S_OG_1 to S_OG_3, not one class with
        // a number. The same code can therefore be used once in each of them.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_OG_1"));
    }
};

// Product custom group 2.
class TStokOzelGrup2 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokOzelGrup2> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_OG_2"));
    }
};

// Product custom group 3.
class TStokOzelGrup3 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TStokOzelGrup3> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("S_OG_3"));
    }
};

// Countries.
class TUlke : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TUlke> &m)
    {
        // The ADR_ prefix shared by the address lists is only a naming pattern to this mapping.
        // Which country a city belongs to is recorded in the UstGrup link of the city's row, not
        // in the discriminator.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("ADR_ULKE"));
    }
};

// Cities.
class TSehir : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TSehir> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("ADR_SEHIR"));
    }
};

// Districts.
class TIlce : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TIlce> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("ADR_ILCE"));
    }
};

// Quarters.
class TSemt : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TSemt> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("ADR_SEMT"));
    }
};

// Neighbourhoods.
class TMahalle : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TMahalle> &m)
    {
        // Mapped exactly like the other address lists; nothing here makes a parent compulsory, so
        // a neighbourhood can be stored without one as far as this mapping goes.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("ADR_MAHALLE"));
    }
};

// Account custom group 1.
class TCariOzelGrup1 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TCariOzelGrup1> &m)
    {
        // The ending _OG_1 is used for five lists, and only the prefix separates them: S_ for
        // products, C_ for accounts, K_ for institutions, H_ for patients and D_ for doctors.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("C_OG_1"));
    }
};

// Account custom group 2.
class TCariOzelGrup2 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TCariOzelGrup2> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("C_OG_2"));
    }
};

// Account custom group 3.
class TCariOzelGrup3 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TCariOzelGrup3> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("C_OG_3"));
    }
};

// Institution custom group 1.
class TKurumOzelGrup1 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TKurumOzelGrup1> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("K_OG_1"));
    }
};

// Institution custom group 2.
class TKurumOzelGrup2 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TKurumOzelGrup2> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("K_OG_2"));
    }
};

// Institution custom group 3.
class TKurumOzelGrup3 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TKurumOzelGrup3> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("K_OG_3"));
    }
};

// Patient relations.
class THastaYakinlik : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<THastaYakinlik> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("H_YKN"));
    }
};

// Civil-servant units.
class THastaMemurUnite : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<THastaMemurUnite> &m)
    {
        // Separate from the units in TDoktorUnite, which are stored under D_UN.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("H_MM_UN"));
    }
};

// Patient custom group 1.
class THastaOzelGrup1 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<THastaOzelGrup1> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("H_OG_1"));
    }
};

// Patient custom group 2.
class THastaOzelGrup2 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<THastaOzelGrup2> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("H_OG_2"));
    }
};

// Patient custom group 3.
class THastaOzelGrup3 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<THastaOzelGrup3> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("H_OG_3"));
    }
};

// Doctors' specialities.
class TDoktorBrans : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TDoktorBrans> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("D_BR"));
    }
};

// Health facilities.
class TDoktorSaglikKurulus : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TDoktorSaglikKurulus> &m)
    {
        // Facilities are plain code rows too, so two of them cannot share a description even if
        // their codes differ.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("D_SK"));
    }
};

// Units.
class TDoktorUnite : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TDoktorUnite> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("D_UN"));
    }
};

// Doctor custom group 1.
class TDoktorOzelGrup1 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TDoktorOzelGrup1> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("D_OG_1"));
    }
};

// Doctor custom group 2.
class TDoktorOzelGrup2 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TDoktorOzelGrup2> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("D_OG_2"));
    }
};

// Doctor custom group 3.
class TDoktorOzelGrup3 : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TDoktorOzelGrup3> &m)
    {
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("D_OG_3"));
    }
};

// Prescription-distribution companies.
class TTevziFirma : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TTevziFirma> &m)
    {
        // A company that is also a manufacturer needs a second row under S_FRM, as the two lists
        // share no rows.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("TVZ_FIRMA"));
    }
};

// Diagnoses.
class TTani : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TTani> &m)
    {
        // The one value without an underscore, so a search by prefix such as S_ or H_ does not
        // reach the diagnoses.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("TANI"));
    }
};

// Stolen prescription forms reported to the pharmacies.
class TCalintiRecete : public TGrupBase {
public:
    using TGrupBase::TGrupBase;
    static void Map(kalmora::orm::ClassMap<TCalintiRecete> &m)
    {
        // A stolen form follows the same checks as any code row: both the code and the description
        // must be filled, and each must be unique within this list.
        m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("CAL_REC"));
    }
};
