/*
 * Turns the kinds stored on disk into type names, and member types into the types of their arrays.
 * PrimitiveSystemName supplies the names that FullName pairs with a library, and ArrayOf builds on
 * FullName where no dedicated array kind fits. Whether a class-kind type is an array can be told
 * from its name alone, so ArrayOf appends "[]" and IsArray looks for such a suffix through
 * ElementTypeName.
 */
#include "engine/serial/SerialTypes.h"

namespace zv::serial {

bool IsValuePrimitive(PrimitiveType type) {
    // The enum can hold any byte, so the test works on the number: 1 to 16 with a hole at 4
    // passes, while 17, 18 or a stray 200 fails.
    const auto v = static_cast<uint8_t>(type);
    return v >= 1 && v <= 16 && v != 4;
}

std::string_view PrimitiveSystemName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "System.Boolean";
        case PrimitiveType::Byte:
            return "System.Byte";
        case PrimitiveType::Char:
            return "System.Char";
        case PrimitiveType::Decimal:
            return "System.Decimal";
        case PrimitiveType::Double:
            return "System.Double";
        case PrimitiveType::Int16:
            return "System.Int16";
        case PrimitiveType::Int32:
            return "System.Int32";
        case PrimitiveType::Int64:
            return "System.Int64";
        case PrimitiveType::SByte:
            return "System.SByte";
        case PrimitiveType::Single:
            return "System.Single";
        case PrimitiveType::TimeSpan:
            return "System.TimeSpan";
        case PrimitiveType::DateTime:
            return "System.DateTime";
        case PrimitiveType::UInt16:
            return "System.UInt16";
        case PrimitiveType::UInt32:
            return "System.UInt32";
        case PrimitiveType::UInt64:
            return "System.UInt64";
        case PrimitiveType::String:
            return "System.String";
        default:
            // None, Null and numbers without an enumerator give an empty name, which FullName
            // passes on as "" or, for an array, "[]".
            return "";
    }
}

bool HasLowerBounds(ArrayShape shape) {
    return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
           shape == ArrayShape::RectangularOffset;
}

std::pair<std::string, std::string> MemberType::FullName() const {
    const std::string system(kSystemLibrary);
    switch (kind) {
        case BinaryType::Primitive:
            return {std::string(PrimitiveSystemName(primitive)), system};
        case BinaryType::String:
            return {"System.String", system};
        case BinaryType::Object:
            return {"System.Object", system};
        case BinaryType::SystemClass:
            return {className, system};
        case BinaryType::Class:
            return {className, library};
        case BinaryType::ObjectArray:
            return {"System.Object[]", system};
        case BinaryType::StringArray:
            return {"System.String[]", system};
        case BinaryType::PrimitiveArray:
            return {std::string(PrimitiveSystemName(primitive)) + "[]", system};
    }
    // Reached just when kind holds a number that is no enumerator, since each named kind has
    // returned above.
    return {className, library};
}

MemberType MemberType::ArrayOf() const {
    switch (kind) {
        case BinaryType::Primitive:
            return PrimitiveArray(primitive);
        case BinaryType::String:
            return StringArray();
        case BinaryType::Object:
            return ObjectArray();
        case BinaryType::Class:
            return Class(className + "[]", library);
        default:
            // System classes and the array kinds end up here. An array of arrays has no kind of
            // its own, so StringArray becomes the system class "System.String[][]".
            return SystemClass(FullName().first + "[]");
    }
}

bool MemberType::IsArray() const {
    if (kind == BinaryType::ObjectArray || kind == BinaryType::StringArray ||
        kind == BinaryType::PrimitiveArray)
        return true;
    // Comparing with the stripped name finds the suffix: "LevelItemInfo[,]" strips to
    // "LevelItemInfo" and counts as an array, while a generic name ending in "]]" comes back
    // unchanged and does not.
    return (kind == BinaryType::Class || kind == BinaryType::SystemClass) &&
           ElementTypeName(className) != className;
}

std::string_view ElementTypeName(std::string_view name) {
    // Array suffixes are "[]" or "[,,]"; a generic argument list "[[...]]" is not one.
    while (!name.empty() && name.back() == ']') {
        const size_t open = name.find_last_of('[');
        if (open == std::string_view::npos) break;
        // The last character is ']', so '[' lies at least one place before it and the length
        // cannot wrap below zero. For "X[,]" open is 1 and inside is ",".
        const std::string_view inside = name.substr(open + 1, name.size() - open - 2);
        if (inside.find_first_not_of(',') != std::string_view::npos) break;
        name = name.substr(0, open);
    }
    // The result is a view into the caller's characters and must not outlive them.
    return name;
}

}  // namespace zv::serial
