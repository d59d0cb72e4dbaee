#pragma once

#include "data/RaporTasarim.h"
#include "data/RepositoryBase.h"
#include "data/ServiceBase.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

using IRaporTasarimRepository = IRepositoryBase<TRaporTasarim>;
class TRaporTasarimRepository : public TRepositoryBase<TRaporTasarim> {
public:
    using TRepositoryBase<TRaporTasarim>::TRepositoryBase;
};

// The stored report designs. One rule for deleting: a design the program
// ships (restored instead) and the last design of a section stay.
class TRaporTasarimService : public TServiceBase<TRaporTasarim, TRaporTasarimRepository> {
public:
    using TServiceBase::TServiceBase;

    // The design of that section and name; nullptr when there is none.
    TRaporTasarim *GetByAdi(const QString &aBolumu, const QString &aAdi);
    // The design's content; none when there is no such design.
    std::optional<QByteArray> GetByAdiAsStream(const QString &aBolumu, const QString &aAdi);
    // Every design of the section, in the order of their ids.
    QList<TRaporTasarim *> GetAllByAdi(const QString &aBolumu);
    // Replaces the content of the design of that section and name or adds it.
    // Two workstations saving one new name leave one row: the look-up and the
    // write go one at a time per name; a design changed meanwhile raises
    // EEntityChangedByOthers.
    void SetRaporTasarim(const QString &aBolumu, const QString &aAdi, const QByteArray &aRaporStream);
    // The same for a design edited since it was read with aOkunanRowVersion
    // (0: it was new then): a row another workstation saved meanwhile raises
    // EEntityChangedByOthers and stays as that one left it. Returns the row
    // version now stored.
    int SetRaporTasarim(const QString &aBolumu, const QString &aAdi, const QByteArray &aRaporStream,
                        int aOkunanRowVersion);
    // The section's design whose name differs only in letter case (Turkish
    // casing) from aAdi; nullptr when none.
    TRaporTasarim *GetByAdiHarfFarkli(const QString &aBolumu, const QString &aAdi);
    // Raises with the reason for a shipped design or a section's last one.
    void DeleteValidate(TRaporTasarim *aEntity) override;

    // Whether the program ships a default design of that section and name.
    static bool VarsayilanTasarimMi(const QString &aBolumu, const QString &aAdi);
};

// The generic part, compiled once in db/RaporTasarimService.cpp.
extern template class IRepositoryBase<TRaporTasarim>;
extern template class TRepositoryBase<TRaporTasarim>;
extern template class IServiceBase<TRaporTasarim>;
extern template class TServiceBase<TRaporTasarim, TRaporTasarimRepository>;
