#pragma once

#include <QString>

// Entities that carry a text code (lookup groups, cards, roles, users,
// rights); the repository's find-by-code works only for them.
class IHaveKod {
public:
    virtual ~IHaveKod() = default;
    virtual QString Kod() const = 0;
    virtual void SetKod(const QString &aKod) = 0;
};
