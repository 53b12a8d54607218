// Reads and writes the game's stored files with the platform's own serializer, for the
// interoperability test of the game's object-graph reader and writer.
//
//   Vornlib.exe read  <kind> <file> <json>           the file's root, every field, as JSON
//   Vornlib.exe write <kind> <json> <file> [<form>]  a file of these values
//
// <kind> is CustomLevel, Replay, DismountData or Backup. <form> says how the collections are
// built before they are written, which changes what the serializer writes:
//   grown  lists and maps grown one Add at a time (capacity 4, 8, 16 ...); equal texts are
//          one shared object (the default)
//   exact  lists made at their exact size (no empty places); every text its own object
//   spare  lists with 300 empty places past their items; maps that had entries removed
//
// The JSON form of the fields (the test's C++ side uses the same):
//   float     "0x3fc00000", the hexadecimal bits of the single
//   DateTime  {"ticks": 638000000000000000, "kind": 2} (0 unspecified, 1 UTC, 2 local)
//   byte[]    "89504e47...", hexadecimal; null
//   Type      {"FullName": "Vehicle", "Assembly": "Vornlib, Version=0.0.0.0, ..."}; null
//   object    null, {"Single": float}, {"Int32": 7} or {"String": "text"}
//   maps      [[key, value], ...] in the map's order; StatisticsName keys as numbers
//   classes   objects with one entry per stored field, under the property's name
// A failure prints its reason to the standard error and exits with 1.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using ReplaySystem.Models;

public static class Program
{
    static readonly Dictionary<string, Type> Kinds = new Dictionary<string, Type>
    {
        { "CustomLevel", typeof(CustomLevel) },
        { "Replay", typeof(Replay) },
        { "DismountData", typeof(DismountData) },
        { "Backup", typeof(Backup) },
    };

    public static int Main(string[] args)
    {
        try
        {
            if (args.Length >= 4 && args[0] == "read" && Kinds.ContainsKey(args[1]))
            {
                File.WriteAllText(args[3], Json.Write(Read(args[1], args[2])), new UTF8Encoding(false));
                return 0;
            }
            if (args.Length >= 4 && args[0] == "write" && Kinds.ContainsKey(args[1]))
            {
                string form = args.Length >= 5 ? args[4] : "grown";
                if (form != "grown" && form != "exact" && form != "spare")
                    throw new ArgumentException("unknown form " + form);
                var json = Json.Parse(File.ReadAllText(args[2], new UTF8Encoding(false, true)));
                var builder = new Builder(form);
                Write(args[3], builder.Root(args[1], json));
                return 0;
            }
            Console.Error.WriteLine("usage: Vornlib.exe read <kind> <file> <json> | write <kind> <json> <file> [grown|exact|spare]");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }

    static object Read(string kind, string path)
    {
        using (var stream = File.OpenRead(path))
        {
            object root = new BinaryFormatter().Deserialize(stream);
            if (stream.Position != stream.Length)
                throw new InvalidDataException((stream.Length - stream.Position) + " bytes after the end of the graph");
            if (root == null) return null;
            if (root.GetType() != Kinds[kind])
                throw new InvalidDataException("the root is a " + root.GetType().FullName + ", not a " + kind);
            return Dump.Any(root);
        }
    }

    static void Write(string path, object root)
    {
        using (var stream = File.Create(path))
        {
            new BinaryFormatter().Serialize(stream, root);
        }
    }
}

// Every stored field of the game's classes, as JSON values.
static class Dump
{
    public static object Any(object v)
    {
        if (v is CustomLevel) return Level((CustomLevel)v);
        if (v is Replay) return Replay((Replay)v);
        if (v is DismountData) return Record((DismountData)v);
        if (v is Backup) return Backup((Backup)v);
        throw new ArgumentException("no dump for " + v.GetType());
    }

    public static string Float(float f)
    {
        return "0x" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8");
    }

    static object Date(DateTime t)
    {
        return new Dictionary<string, object> { { "ticks", t.Ticks }, { "kind", (long)(int)t.Kind } };
    }

    static object Bytes(byte[] b)
    {
        if (b == null) return null;
        var sb = new StringBuilder(b.Length * 2);
        foreach (byte x in b) sb.Append(x.ToString("x2"));
        return sb.ToString();
    }

    static object Vector(CustomVector3 v)
    {
        return new Dictionary<string, object> { { "X", Float(v.X) }, { "Y", Float(v.Y) }, { "Z", Float(v.Z) } };
    }

    static List<object> List<T>(IEnumerable<T> items, Func<T, object> each)
    {
        if (items == null) return null;
        var list = new List<object>();
        foreach (T item in items) list.Add(each(item));
        return list;
    }

    static List<object> Map<K, V>(Dictionary<K, V> map, Func<K, object> key, Func<V, object> value)
    {
        if (map == null) return null;
        var list = new List<object>();
        foreach (var entry in map) list.Add(new List<object> { key(entry.Key), value(entry.Value) });
        return list;
    }

    static object Item(LevelItemInfo i)
    {
        if (i == null) return null;
        return new Dictionary<string, object>
        {
            { "Name", i.Name },
            { "Position", Vector(i.Position) },
            { "Rotation", Vector(i.Rotation) },
            { "Scale", Vector(i.Scale) },
            { "Speed", (long)i.Speed },
            { "IsKinematic", i.IsKinematic },
        };
    }

    public static object Level(CustomLevel l)
    {
        if (l == null) return null;
        return new Dictionary<string, object>
        {
            { "Name", l.Name },
            { "Image", Bytes(l.Image) },
            { "Time", Date(l.Time) },
            { "StickmanZonePosition", Vector(l.StickmanZonePosition) },
            { "LevelItemsInfo", List(l.LevelItemsInfo, Item) },
            { "IsValid", l.IsValid },
            { "CameraPosition", Vector(l.CameraPosition) },
            { "CameraOrtho", Float(l.CameraOrtho) },
        };
    }

    static object TypeRef(Type t)
    {
        if (t == null) return null;
        return new Dictionary<string, object> { { "FullName", t.FullName }, { "Assembly", t.Assembly.FullName } };
    }

    static object Curve(ReplayCurve c)
    {
        if (c == null) return null;
        return new Dictionary<string, object>
        {
            { "GameObjectPath", c.GameObjectPath },
            { "Type", TypeRef(c.Type) },
            { "PropertyName", c.PropertyName },
            { "Keys", List(c.Keys, k => (object)new Dictionary<string, object> { { "Time", Float(k.Time) }, { "Value", Float(k.Value) } }) },
        };
    }

    static object Parameter(object p)
    {
        if (p == null) return null;
        if (p is float) return new Dictionary<string, object> { { "Single", Float((float)p) } };
        if (p is int) return new Dictionary<string, object> { { "Int32", (long)(int)p } };
        if (p is string) return new Dictionary<string, object> { { "String", p } };
        return new Dictionary<string, object> { { "Other", p.GetType().FullName } };
    }

    static object Event(ReplayEvent e)
    {
        if (e == null) return null;
        return new Dictionary<string, object>
        {
            { "Time", Float(e.Time) },
            { "GameObjectPath", e.GameObjectPath },
            { "MethodName", e.MethodName },
            { "MethodParameter", Parameter(e.MethodParameter) },
        };
    }

    public static object Replay(Replay r)
    {
        if (r == null) return null;
        return new Dictionary<string, object>
        {
            { "Curves", List(r.Curves, Curve) },
            { "Events", List(r.Events, Event) },
            { "CustomLevel", Level(r.CustomLevel) },
        };
    }

    public static object Record(DismountData d)
    {
        if (d == null) return null;
        return new Dictionary<string, object>
        {
            { "Time", Date(d.Time) },
            { "DollName", d.DollName },
            { "LevelName", d.LevelName },
            { "PoseIndex", (long)d.PoseIndex },
            { "VehicleName", d.VehicleName },
            { "PropNames", List(d.PropNames, n => (object)n) },
            { "Score", (long)d.Score },
            { "SpawnedIds", List(d.SpawnedIds, ids => (object)List(ids, id => (object)(long)id)) },
        };
    }

    static object Backup(Backup b)
    {
        return new Dictionary<string, object>
        {
            { "Coins", (long)b.Coins },
            { "GoalIndex", (long)b.GoalIndex },
            { "GoalValue", Float(b.GoalValue) },
            { "PlayedTime", (long)b.PlayedTime },
            { "ItemBuyStatus", Map(b.ItemBuyStatus, k => (object)k, v => (object)v) },
            { "Customlevels", List(b.Customlevels, Level) },
            { "LevelsRecords", Map(b.LevelsRecords, k => (object)k, v => (object)(long)v) },
            { "Replays", Map(b.Replays, k => (object)k, Replay) },
            { "ReplaysData", Map(b.ReplaysData, k => (object)k, Record) },
            { "Statistics", Map(b.Statistics, k => (object)(long)(int)k, v => (object)(long)v) },
        };
    }
}

// The game's objects from their JSON form, built in the chosen form.
class Builder
{
    readonly string _form;

    public Builder(string form)
    {
        _form = form;
    }

    public object Root(string kind, object json)
    {
        if (json == null) return null;
        switch (kind)
        {
            case "CustomLevel": return Level(json);
            case "Replay": return Replay(json);
            case "DismountData": return Record(json);
            default: return Backup(json);
        }
    }

    static Dictionary<string, object> Obj(object json)
    {
        var o = json as Dictionary<string, object>;
        if (o == null) throw new FormatException("expected a JSON object");
        return o;
    }

    static object Field(object json, string name)
    {
        object v;
        if (!Obj(json).TryGetValue(name, out v)) throw new FormatException("the field " + name + " is missing");
        return v;
    }

    string Text(object json, string name)
    {
        return Text(Field(json, name));
    }

    string Text(object v)
    {
        if (v == null) return null;
        var s = (string)v;
        // Shared texts in the grown form, a separate object for every use in the exact form.
        return _form == "exact" ? new string(s.ToCharArray()) : string.Intern(s);
    }

    static int Int(object json, string name)
    {
        return checked((int)(long)Field(json, name));
    }

    static float Float(object v)
    {
        var s = (string)v;
        if (!s.StartsWith("0x")) throw new FormatException("a float is written as its bits, 0x...: " + s);
        return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(s.Substring(2), NumberStyles.HexNumber, CultureInfo.InvariantCulture)), 0);
    }

    static float Float(object json, string name)
    {
        return Float(Field(json, name));
    }

    static DateTime Date(object json, string name)
    {
        var d = Field(json, name);
        return new DateTime((long)Field(d, "ticks"), (DateTimeKind)(int)(long)Field(d, "kind"));
    }

    static byte[] Bytes(object v)
    {
        if (v == null) return null;
        var s = (string)v;
        var b = new byte[s.Length / 2];
        for (int i = 0; i < b.Length; ++i) b[i] = byte.Parse(s.Substring(2 * i, 2), NumberStyles.HexNumber, CultureInfo.InvariantCulture);
        return b;
    }

    static CustomVector3 Vector(object json, string name)
    {
        var v = Field(json, name);
        return new CustomVector3(Float(v, "X"), Float(v, "Y"), Float(v, "Z"));
    }

    List<T> List<T>(object v, Func<object, T> each)
    {
        if (v == null) return null;
        var items = (List<object>)v;
        List<T> list;
        if (_form == "exact") list = new List<T>(items.Count);
        else if (_form == "spare") list = new List<T>(items.Count + 300);
        else list = new List<T>();
        foreach (object item in items) list.Add(each(item));
        return list;
    }

    Dictionary<K, V> Map<K, V>(object v, Func<object, K> key, Func<object, V> value)
    {
        if (v == null) return null;
        var map = new Dictionary<K, V>();
        foreach (object entry in (List<object>)v)
        {
            var pair = (List<object>)entry;
            if (_form == "spare")
            {
                // An entry that comes and goes before the real one leaves its place behind.
                map.Add(key(pair[0]), value(pair[1]));
                map.Remove(key(pair[0]));
            }
            map.Add(key(pair[0]), value(pair[1]));
        }
        return map;
    }

    LevelItemInfo Item(object json)
    {
        if (json == null) return null;
        return new LevelItemInfo
        {
            Name = Text(json, "Name"),
            Position = Vector(json, "Position"),
            Rotation = Vector(json, "Rotation"),
            Scale = Vector(json, "Scale"),
            Speed = Int(json, "Speed"),
            IsKinematic = (bool)Field(json, "IsKinematic"),
        };
    }

    public CustomLevel Level(object json)
    {
        if (json == null) return null;
        return new CustomLevel
        {
            Name = Text(json, "Name"),
            Image = Bytes(Field(json, "Image")),
            Time = Date(json, "Time"),
            StickmanZonePosition = Vector(json, "StickmanZonePosition"),
            LevelItemsInfo = List(Field(json, "LevelItemsInfo"), Item),
            IsValid = (bool)Field(json, "IsValid"),
            CameraPosition = Vector(json, "CameraPosition"),
            CameraOrtho = Float(json, "CameraOrtho"),
        };
    }

    static Type TypeRef(object json)
    {
        if (json == null) return null;
        var name = (string)Field(json, "FullName");
        var assembly = (string)Field(json, "Assembly");
        var t = Type.GetType(name + ", " + assembly, true);
        return t;
    }

    ReplayCurve Curve(object json)
    {
        if (json == null) return null;
        return new ReplayCurve
        {
            GameObjectPath = Text(json, "GameObjectPath"),
            Type = TypeRef(Field(json, "Type")),
            PropertyName = Text(json, "PropertyName"),
            Keys = List(Field(json, "Keys"), k => new ReplayKey(Float(k, "Time"), Float(k, "Value"))),
        };
    }

    object Parameter(object json)
    {
        if (json == null) return null;
        var o = Obj(json);
        object v;
        if (o.TryGetValue("Single", out v)) return Float(v);
        if (o.TryGetValue("Int32", out v)) return checked((int)(long)v);
        if (o.TryGetValue("String", out v)) return Text(v);
        throw new FormatException("a parameter of no known kind");
    }

    ReplayEvent Event(object json)
    {
        if (json == null) return null;
        return new ReplayEvent
        {
            Time = Float(json, "Time"),
            GameObjectPath = Text(json, "GameObjectPath"),
            MethodName = Text(json, "MethodName"),
            MethodParameter = Parameter(Field(json, "MethodParameter")),
        };
    }

    public Replay Replay(object json)
    {
        if (json == null) return null;
        return new Replay
        {
            Curves = List(Field(json, "Curves"), Curve),
            Events = List(Field(json, "Events"), Event),
            CustomLevel = Level(Field(json, "CustomLevel")),
        };
    }

    public DismountData Record(object json)
    {
        if (json == null) return null;
        var props = (List<object>)Field(json, "PropNames");
        string[] propNames = null;
        if (props != null)
        {
            propNames = new string[props.Count];
            for (int i = 0; i < props.Count; ++i) propNames[i] = Text(props[i]);
        }
        return new DismountData
        {
            Time = Date(json, "Time"),
            DollName = Text(json, "DollName"),
            LevelName = Text(json, "LevelName"),
            PoseIndex = Int(json, "PoseIndex"),
            VehicleName = Text(json, "VehicleName"),
            PropNames = propNames,
            Score = Int(json, "Score"),
            SpawnedIds = List(Field(json, "SpawnedIds"), ids =>
            {
                if (ids == null) return null;
                var list = (List<object>)ids;
                var a = new int[list.Count];
                for (int i = 0; i < a.Length; ++i) a[i] = checked((int)(long)list[i]);
                return a;
            }),
        };
    }

    Backup Backup(object json)
    {
        return new Backup
        {
            Coins = Int(json, "Coins"),
            GoalIndex = Int(json, "GoalIndex"),
            GoalValue = Float(json, "GoalValue"),
            PlayedTime = Int(json, "PlayedTime"),
            ItemBuyStatus = Map(Field(json, "ItemBuyStatus"), k => Text(k), v => (bool)v),
            Customlevels = List(Field(json, "Customlevels"), Level),
            LevelsRecords = Map(Field(json, "LevelsRecords"), k => Text(k), v => checked((int)(long)v)),
            Replays = Map(Field(json, "Replays"), k => Text(k), Replay),
            ReplaysData = Map(Field(json, "ReplaysData"), k => Text(k), Record),
            Statistics = Map(Field(json, "Statistics"), k => (StatisticsName)(int)(long)k, v => checked((int)(long)v)),
        };
    }
}
