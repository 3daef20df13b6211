// Lane-wise unsigned compare of two vectors of eight 64-bit lanes:
// bit i of *r is set when b[i] >= a[i]. a in rdi, b in rsi, r in rdx.
// zmm16 lies outside the legacy upper state, so no vzeroupper is needed.

#ifdef __CET__
// Marks the object for shadow stacks and indirect-branch tracking, as the
// compiler marks the rest. The kernel is only ever called directly, so it
// needs no endbr64 landing pad.
#include <cet.h>
#endif

	.text
	.p2align 4
	.globl	trelk
	.type	trelk, @function
trelk:
	.cfi_startproc
	vmovdqu64	(%rsi), %zmm16
	vpcmpuq	$5, (%rdi), %zmm16, %k1
	kmovb	%k1, (%rdx)
	ret
	.cfi_endproc
	.size	trelk, .-trelk

	.section .note.GNU-stack,"",%progbits
