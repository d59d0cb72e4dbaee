/*
 * Writes validation rules and control names onto mapped members as named attributes, and reads the
 * control name back. The argument order in each list is a contract with the code that reads the
 * attribute by position.
 */
#include "data/ValidationAttributes.h"

using kalmora::orm::MemberBuilder;

MemberBuilder ValidationType_Required(MemberBuilder member, const QString &aMessage)
{
    member.Attribute(EntityAttributes::Required, {aMessage});
    return member;
}

MemberBuilder ValidationType_Unique(MemberBuilder member, const QString &aKey, const QString &aMemberName,
                                    const QString &aMessage)
{
    member.Attribute(EntityAttributes::Unique, {aKey, aMemberName, aMessage});
    return member;
}

MemberBuilder ValidationType_AlphanumericLength(MemberBuilder member, int aLength, const QString &aMessage)
{
    member.Attribute(EntityAttributes::AlphanumericLength, {aLength, aMessage});
    return member;
}

MemberBuilder MapControlName(MemberBuilder member, const QString &aControlName)
{
    member.Attribute(EntityAttributes::ControlName, {aControlName});
    return member;
}

QString MapControlNameOf(const kalmora::orm::Member &member)
{
    const kalmora::orm::MemberAttribute *a = member.FindAttribute(EntityAttributes::ControlName);
    // Gives an empty string both when the attribute is missing and when it has no arguments, so
    // first() isn't called on an empty list.
    return a && !a->Arguments.isEmpty() ? a->Arguments.first().toString() : QString();
}
