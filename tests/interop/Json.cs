// A small JSON reader and writer for the field dumps: objects (Dictionary<string, object>,
// keys in the order added), arrays (List<object>), texts, whole numbers (long), booleans
// and null. Texts are written as UTF-8 with only the characters JSON requires escaped.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

public static class Json
{
    public static string Write(object value)
    {
        var sb = new StringBuilder();
        WriteValue(sb, value, 0);
        sb.Append('\n');
        return sb.ToString();
    }

    static void Indent(StringBuilder sb, int depth)
    {
        sb.Append('\n');
        sb.Append(' ', depth * 2);
    }

    static void WriteValue(StringBuilder sb, object value, int depth)
    {
        if (value == null)
        {
            sb.Append("null");
        }
        else if (value is bool)
        {
            sb.Append((bool)value ? "true" : "false");
        }
        else if (value is long || value is int)
        {
            sb.Append(Convert.ToInt64(value).ToString(CultureInfo.InvariantCulture));
        }
        else if (value is string)
        {
            WriteString(sb, (string)value);
        }
        else if (value is Dictionary<string, object>)
        {
            var obj = (Dictionary<string, object>)value;
            sb.Append('{');
            bool first = true;
            foreach (var entry in obj)
            {
                if (!first) sb.Append(',');
                first = false;
                Indent(sb, depth + 1);
                WriteString(sb, entry.Key);
                sb.Append(": ");
                WriteValue(sb, entry.Value, depth + 1);
            }
            if (obj.Count > 0) Indent(sb, depth);
            sb.Append('}');
        }
        else if (value is List<object>)
        {
            var list = (List<object>)value;
            sb.Append('[');
            for (int i = 0; i < list.Count; ++i)
            {
                if (i > 0) sb.Append(',');
                Indent(sb, depth + 1);
                WriteValue(sb, list[i], depth + 1);
            }
            if (list.Count > 0) Indent(sb, depth);
            sb.Append(']');
        }
        else
        {
            throw new ArgumentException("no JSON form for " + value.GetType());
        }
    }

    static void WriteString(StringBuilder sb, string s)
    {
        sb.Append('"');
        foreach (char c in s)
        {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        sb.Append('"');
    }

    public static object Parse(string text)
    {
        int p = 0;
        object v = ParseValue(text, ref p);
        SkipSpace(text, ref p);
        if (p != text.Length) throw new FormatException("JSON: text after the value at " + p);
        return v;
    }

    static void SkipSpace(string s, ref int p)
    {
        while (p < s.Length && (s[p] == ' ' || s[p] == '\n' || s[p] == '\r' || s[p] == '\t')) ++p;
    }

    static void Expect(string s, ref int p, char c)
    {
        SkipSpace(s, ref p);
        if (p >= s.Length || s[p] != c) throw new FormatException("JSON: expected '" + c + "' at " + p);
        ++p;
    }

    static bool Literal(string s, ref int p, string word)
    {
        if (string.CompareOrdinal(s, p, word, 0, word.Length) != 0) return false;
        p += word.Length;
        return true;
    }

    static object ParseValue(string s, ref int p)
    {
        SkipSpace(s, ref p);
        if (p >= s.Length) throw new FormatException("JSON: the text ends early");
        char c = s[p];
        if (c == '{')
        {
            ++p;
            var obj = new Dictionary<string, object>();
            SkipSpace(s, ref p);
            if (p < s.Length && s[p] == '}')
            {
                ++p;
                return obj;
            }
            for (;;)
            {
                SkipSpace(s, ref p);
                string key = ParseString(s, ref p);
                Expect(s, ref p, ':');
                obj.Add(key, ParseValue(s, ref p));
                SkipSpace(s, ref p);
                if (p < s.Length && s[p] == ',')
                {
                    ++p;
                    continue;
                }
                Expect(s, ref p, '}');
                return obj;
            }
        }
        if (c == '[')
        {
            ++p;
            var list = new List<object>();
            SkipSpace(s, ref p);
            if (p < s.Length && s[p] == ']')
            {
                ++p;
                return list;
            }
            for (;;)
            {
                list.Add(ParseValue(s, ref p));
                SkipSpace(s, ref p);
                if (p < s.Length && s[p] == ',')
                {
                    ++p;
                    continue;
                }
                Expect(s, ref p, ']');
                return list;
            }
        }
        if (c == '"') return ParseString(s, ref p);
        if (Literal(s, ref p, "null")) return null;
        if (Literal(s, ref p, "true")) return true;
        if (Literal(s, ref p, "false")) return false;
        int start = p;
        if (p < s.Length && s[p] == '-') ++p;
        while (p < s.Length && char.IsDigit(s[p])) ++p;
        if (p == start || (p < s.Length && (s[p] == '.' || s[p] == 'e' || s[p] == 'E')))
            throw new FormatException("JSON: only whole numbers are expected, at " + start);
        return long.Parse(s.Substring(start, p - start), CultureInfo.InvariantCulture);
    }

    static string ParseString(string s, ref int p)
    {
        if (p >= s.Length || s[p] != '"') throw new FormatException("JSON: expected a text at " + p);
        ++p;
        var sb = new StringBuilder();
        while (p < s.Length && s[p] != '"')
        {
            char c = s[p++];
            if (c != '\\')
            {
                sb.Append(c);
                continue;
            }
            if (p >= s.Length) break;
            char e = s[p++];
            switch (e)
            {
                case '"': sb.Append('"'); break;
                case '\\': sb.Append('\\'); break;
                case '/': sb.Append('/'); break;
                case 'b': sb.Append('\b'); break;
                case 'f': sb.Append('\f'); break;
                case 'n': sb.Append('\n'); break;
                case 'r': sb.Append('\r'); break;
                case 't': sb.Append('\t'); break;
                case 'u':
                    if (p + 4 > s.Length) throw new FormatException("JSON: a short \\u escape");
                    sb.Append((char)int.Parse(s.Substring(p, 4), NumberStyles.HexNumber, CultureInfo.InvariantCulture));
                    p += 4;
                    break;
                default: throw new FormatException("JSON: unknown escape \\" + e);
            }
        }
        if (p >= s.Length) throw new FormatException("JSON: an unended text");
        ++p;
        return sb.ToString();
    }
}
