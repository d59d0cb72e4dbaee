#pragma once

#include "data/ServiceBase.h"

#include <QStringList>

// The code lists (GRUP) differ in which of their two checked properties, Kod and Aciklama, a row
// must have: a property left out of the save validation is neither required nor unique. Most lists
// are known by their description and need no code; the ATC codes are known by their code; the
// address levels and the diagnoses need neither; the special groups of patients, doctors and
// accounts and the patient's relation and civil-servant unit lists keep both checks. One table
// holds it for every list (GrupServiceBase.cpp).
QStringList GrupDenetimDisiAlanlar(const kalmora::orm::ClassMapping *aClass);

// The save-validation skip rule of a list: true for the properties above only; empty when the list
// keeps both checks.
TFuncOfSkipValidate GrupDenetimAtlamaKurali(const kalmora::orm::ClassMapping *aClass);

// The service of a code list: the generic service with the list's skip rule installed by every
// constructor.
template <class T, class R>
class TGrupServiceBase : public TServiceBase<T, R> {
public:
    TGrupServiceBase() { KuraliKur(); }
    explicit TGrupServiceBase(bool aOwnsObjects) : TServiceBase<T, R>(aOwnsObjects) { KuraliKur(); }
    explicit TGrupServiceBase(kalmora::orm::ObjectManager &aManager) : TServiceBase<T, R>(aManager) { KuraliKur(); }
    TGrupServiceBase(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects)
        : TServiceBase<T, R>(aManager, aOwnsObjects)
    {
        KuraliKur();
    }

private:
    void KuraliKur() { this->SetSkipSaveValidate(GrupDenetimAtlamaKurali(kalmora::orm::Model::Class<T>())); }
};
