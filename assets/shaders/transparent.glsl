// What every see-through shader of the world has in common. Set another blend after including it.
@queue Transparent
@tags RenderType=Transparent
@blend Alpha
@depthwrite Off
