// The game's stored classes as the platform declares them: the same names, namespaces,
// members (in declaration order) and types, so that the platform's serializer writes and
// reads exactly the records the game's files hold. Compiled into the library "Vornlib".
using System;
using System.Collections.Generic;

[Serializable]
public struct CustomVector3
{
    public float X { get; set; }
    public float Y { get; set; }
    public float Z { get; set; }

    public CustomVector3(float x, float y, float z)
    {
        X = x;
        Y = y;
        Z = z;
    }
}

[Serializable]
public class LevelItemInfo
{
    public string Name { get; set; }
    public CustomVector3 Position { get; set; }
    public CustomVector3 Rotation { get; set; }
    public CustomVector3 Scale { get; set; }
    public int Speed { get; set; }
    public bool IsKinematic { get; set; }
}

[Serializable]
public class CustomLevel
{
    public string Name { get; set; }
    public byte[] Image { get; set; }
    public DateTime Time { get; set; }
    public CustomVector3 StickmanZonePosition { get; set; }
    public List<LevelItemInfo> LevelItemsInfo { get; set; }
    public bool IsValid { get; set; }
    public CustomVector3 CameraPosition { get; set; }
    public float CameraOrtho { get; set; }
}

namespace ReplaySystem.Models
{
    [Serializable]
    public struct ReplayKey
    {
        public float Time;
        public float Value;

        public ReplayKey(float time, float value)
        {
            Time = time;
            Value = value;
        }
    }

    [Serializable]
    public class ReplayCurve
    {
        public string GameObjectPath { get; set; }
        public Type Type { get; set; }
        public string PropertyName { get; set; }
        public List<ReplayKey> Keys { get; set; }
        [NonSerialized] private Func<float> _getter;

        public Func<float> Getter
        {
            get { return _getter; }
            set { _getter = value; }
        }
    }

    [Serializable]
    public class ReplayEvent
    {
        public float Time { get; set; }
        public string GameObjectPath { get; set; }
        public string MethodName { get; set; }
        public object MethodParameter { get; set; }
    }

    [Serializable]
    public class Replay
    {
        public List<ReplayCurve> Curves { get; set; }
        public List<ReplayEvent> Events { get; set; }
        public CustomLevel CustomLevel { get; set; }
    }
}

[Serializable]
public class DismountData
{
    public DateTime Time { get; set; }
    public string DollName { get; set; }
    public string LevelName { get; set; }
    public int PoseIndex { get; set; }
    public string VehicleName { get; set; }
    public string[] PropNames { get; set; }
    public int Score { get; set; }
    public List<int[]> SpawnedIds { get; set; }
}

public enum StatisticsName
{
    StartsCount = 0,
    BestScore = 1,
    MaxBrokenBones = 2,
    BrokenBones = 3,
    BrokenHead = 4,
    BrokenSpine = 5,
    BrokenArms = 6,
    BrokenLegs = 7,
    MaxFlipsCount = 8,
    FlipsCount = 9,
    MaxAirTime = 10,
    AirTime = 11,
    BrokenVehicleParts = 12,
    MaxSpeed = 13,
    TotalDismemberments = 14,
}

[Serializable]
public class Backup
{
    public int Coins { get; set; }
    public int GoalIndex { get; set; }
    public float GoalValue { get; set; }
    public int PlayedTime { get; set; }
    public Dictionary<string, bool> ItemBuyStatus { get; set; }
    public List<CustomLevel> Customlevels { get; set; }
    public Dictionary<string, int> LevelsRecords { get; set; }
    public Dictionary<string, ReplaySystem.Models.Replay> Replays { get; set; }
    public Dictionary<string, DismountData> ReplaysData { get; set; }
    public Dictionary<StatisticsName, int> Statistics { get; set; }
}

// The game's component types that replay curves drive (named by the curves' type references).
public class ScoreReplayElement
{
}

public class Vehicle
{
}

public class VehicleWheel
{
}
