// The engine's component types that replay curves drive, as a library of their own (the
// curves' type references name them under the engine's library).
public class Transform
{
}

public class SpriteRenderer
{
}

public class Camera
{
}
